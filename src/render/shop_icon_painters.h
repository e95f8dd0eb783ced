#pragma once
// The painters of the shops' item pictures: boards and a scooter seen from the side, hats, an
// outfit as a jacket with its trousers, and the pets' faces, each in an icon's own 0..1 square
// (y down) with the colours that tell the variants apart passed in. They paint; which item a
// sprite belongs to is the game's sprite table's.

#include "engine/math.h"
#include "render/sprite_painter.h"

namespace render::shop_icons {

enum class Hat { Cap, Cowboy, Crown, Mask };
enum class OutfitDetail { Stripes, Belt, BowTie, Buttons };
enum class Pet { Dog, Cat, Pig, Penguin, Dragon };

void PaintBoard(SpritePainter& p, const engine::Color& deck, const engine::Color& wheels);
void PaintScooter(SpritePainter& p);
void PaintHoverboard(SpritePainter& p);
void PaintHat(SpritePainter& p, Hat hat);
void PaintOutfit(SpritePainter& p, const engine::Color& jacket, const engine::Color& trousers, OutfitDetail detail);
void PaintPet(SpritePainter& p, Pet pet);

}  // namespace render::shop_icons
