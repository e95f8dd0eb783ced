/*
 * Starts one endless tween that carries the icon between two authored points, after a coin toss
 * for the end it begins at.
 */
#include "game/input/ui_touch_tip.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween_manager.h"
#include "engine/world.h"

namespace game {

void UITouchTip::Start() {
  if (!touchRect || !movePos1 || !movePos2) {
    engine::Log::Warning("UITouchTip '{0}' lacks its icon or an end of the gesture.", gameObject().name());
    return;
  }
  bool fromFirst = world().random().value() < 0.5f;
  engine::RectTransform& from = fromFirst ? *movePos1 : *movePos2;
  engine::RectTransform& to = fromFirst ? *movePos2 : *movePos1;
  // The tween is given only its destination, so the icon must already stand at the other end.
  touchRect->SetPosition(from.position());
  swipe_ = world()
               .tweens()
               .Move(*touchRect, to.position(), kSwipeSeconds)
               .SetEase(engine::Ease::InOutFlash)
               .SetLoops(-1, engine::LoopType::Yoyo)
               .SetTarget(*this);
}

void UITouchTip::Reflect(engine::FieldVisitor& v) {
  v.Field("touchRect", touchRect);
  v.Field("movePos1", movePos1);
  v.Field("movePos2", movePos2);
}

}  // namespace game
