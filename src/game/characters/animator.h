#pragma once
// Animator: the named parameters a character's look is driven by — floats ("Move", "WalkType",
// "IdleType", "AnimType"), flags ("IsActing", "IsPulling") and triggers ("Hit", "BeHitted") —
// and the controller that says what they mean. The act controller and the games write them,
// the character rig reads them every frame and consumes the triggers it plays. A game room
// swaps in its own controller while a participant plays (the duel's fighting set, the tug's
// pulling set) and the default one when it is done; a swap drops the flags and triggers of the
// old controller, while the floats, which the act controller owns, stay.
// It stores values only: it plays no clips and blends nothing itself.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace game {

class Animator : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Animator";
  // The controller every character starts with.
  static constexpr std::string_view kDefaultController = "Default";

  void SetFloat(std::string_view name, float value);
  // 0 for a parameter never set.
  float GetFloat(std::string_view name) const;

  void SetBool(std::string_view name, bool value);
  // False for a flag never set.
  bool GetBool(std::string_view name) const;

  // A trigger stays set until the rig plays it (ConsumeTrigger) or a game resets it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  // True once for a set trigger, which is cleared by it.
  bool ConsumeTrigger(std::string_view name);

  // Jumps to a state of the controller; the rig ends any one-off move it was playing.
  void Play(std::string_view state);
  const std::string& state() const { return state_; }
  // Counts the Play calls, so a reader notices a jump to the state it is already in.
  int playCount() const { return playCount_; }

  const std::string& controller() const { return controller_; }
  // Swaps the controller; flags and triggers start cleared under the new one. An empty name is
  // the default controller.
  void SetController(std::string_view name);

 private:
  // A character has a handful of parameters; flat lists beat maps at that size.
  std::vector<std::pair<std::string, float>> values_;
  std::vector<std::pair<std::string, bool>> flags_;
  std::vector<std::pair<std::string, bool>> triggers_;
  std::string controller_{kDefaultController};
  std::string state_;
  int playCount_ = 0;
};

}  // namespace game
