#pragma once
// The painters of the upgrade panel's row icons, one per kind of upgrade line: a bed, a car,
// people in a waiting line, a speed gauge, players with a plus for a bigger arena. Each paints
// in the icon's 0..1 square (y down) lit from above like the other icons. Which row shows which
// icon is the upgrade table's; these only paint.

#include "render/sprite_painter.h"

namespace render::icons {

void PaintBedIcon(SpritePainter& p);
void PaintCarIcon(SpritePainter& p);
// Three people one behind another, the nearest largest.
void PaintQueueIcon(SpritePainter& p);
void PaintSpeedIcon(SpritePainter& p);
// Two players in tracksuits and a green plus: more places in the arena.
void PaintCapacityIcon(SpritePainter& p);

}  // namespace render::icons
