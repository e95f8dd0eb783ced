#pragma once
// ConsentEntry: the first step of start-up on a phone, which asks the platform's consent helper
// (a class named by the deployment) to refresh the player's consent information. The desktop
// has no such helper: the entry says so in the log and start-up goes on, since a desktop or
// headless run has no consent to refresh. It shows no consent dialog (the privacy dialog does).

#include <string>
#include <string_view>

#include "engine/component.h"

namespace game {

class ConsentEntry : public engine::Component {
 public:
  static constexpr std::string_view kDefaultHelperClass = "com.arenaidle.consent.AndroidGDPR";

  void Awake() override;
  void Reflect(engine::FieldVisitor& v) override;

  // The fully qualified name of the platform's consent helper class.
  std::string consentHelperClass = std::string(kDefaultHelperClass);
};

}  // namespace game
