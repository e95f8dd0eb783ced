#pragma once
// OutDestroyer: destroys its object once it has fallen out of the world (below y = -200), so
// pieces knocked off a platform do not fall for ever. It does not catch objects that leave
// sideways.

#include <string_view>

#include "engine/component.h"

namespace game {

class OutDestroyer final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "OutDestroyer";
  static constexpr float kFloor = -200;

  void Update() override;
};

}  // namespace game
