/*
 * Awake calls no platform code and just logs the helper's class name, which Reflect hands to field
 * visitors under the same name.
 */
#include "game/ads/consent_entry.h"

#include "engine/field_visitor.h"
#include "engine/log.h"

namespace game {

void ConsentEntry::Awake() {
  engine::Log::Info(
      "Consent: the platform consent helper '{0}' does not exist on the desktop; consent information is not "
      "refreshed and start-up goes on.",
      consentHelperClass);
}

void ConsentEntry::Reflect(engine::FieldVisitor& v) { v.Field("consentHelperClass", consentHelperClass); }

}  // namespace game
