#pragma once
// TriggerHelper: the trigger zone every unlock, selection and upgrade zone of a level is made
// of. It hands enter / stay / exit to whoever owns the zone as callbacks, so a facility can own
// several zones on other objects. It decides nothing about who may use the zone.

#include <functional>
#include <string_view>

#include "engine/component.h"

namespace engine {
class Collider;
}

namespace game {

class TriggerHelper final : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "TriggerHelper";
  using Callback = std::function<void(TriggerHelper&, engine::Collider&)>;

  Callback onEnter, onStay, onExit;

  // The zone's colliders are triggers whatever the data said.
  void Start() override;
  void SetTriggerEnable(bool enable);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
