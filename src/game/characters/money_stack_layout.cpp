#include "game/characters/money_stack_layout.h"

#include <algorithm>

namespace game {

engine::Vector3 MoneyStackLayout::Position(int shownCount) const {
  // A zero in the authored shape would divide by zero; one note across or one row still piles.
  const int across = std::max(rowCol.x, 1);
  const int layer = across * std::max(rowCol.y, 1);
  const int k = std::max(shownCount, 0);
  const int i = k % layer;
  const int column = i % across;
  const int row = i / across;
  const int pile = k / layer;
  const float px = padding.x;
  return {px * column - (px * across / 2 - px / 2), padding.y * row, -padding.z * pile};
}

}  // namespace game
