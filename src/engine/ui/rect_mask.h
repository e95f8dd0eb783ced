#pragma once
// RectMask: clips its children to its own rectangle: the renderer cuts their drawing at its
// edges and the hit test ignores them outside it. It clips only axis-aligned rectangles, never
// shapes of a sprite.

#include "engine/component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
