/*
 * Plays the level-up show and pays its reward once. OnOpen reads the parameters, resets the state
 * and starts a timed sequence, which at 2.7 seconds reveals the bottom panel and sets the pointer
 * swinging. Each swing update goes through SetRollAngle, which keeps rollAngle_, multi and the ad
 * caption in agreement. The ad button pauses the swing and pays the multiplied reward from the
 * ad's callback; closing or the back key pays the plain one. Both ways end in TakeReward.
 */
#include "game/ui/level_up_dialog.h"

#include <cmath>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scheduler.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/data/param_map.h"
#include "game/progress/user_data_component.h"
#include "game/ui/localization_extension.h"
#include "game/ui/ui_extension.h"

namespace game {

namespace {

// {0} is the amount and {1} the money style; the gem formats leave {1} out, though RewardCaption
// passes both.
constexpr std::string_view kMoneyAdsFormat = "{0} <size=56><sprite name=CashStack_{1}></size>";
constexpr std::string_view kMoneySkipFormat = "Get {0} <size=52><sprite name=CashStack_{1}></size>";
constexpr std::string_view kGemAdsFormat = "{0} <size=56><sprite name=Gem></size>";
constexpr std::string_view kGemSkipFormat = "Get {0} <size=52><sprite name=Gem></size>";
constexpr float kAdDelay = 0.3f;
constexpr float kRollDelay = 0.2f;
constexpr float kConfettiSeconds = 2;
constexpr float kConfettiFall = 900;

void Shown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class T>
void ShownOf(const engine::Ref<T>& part, bool shown) {
  if (part) part->gameObject().SetActive(shown);
}

}  // namespace

int LevelUpDialog::MultiplierAt(float angle) {
  float a = std::abs(angle);
  if (a < 9.5f) return 5;
  if (a < 19.5f) return 4;
  if (a < 30) return 3;
  return 2;
}

void LevelUpDialog::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  addType = UIParms().Get(Params::AddType);
  addCount = UIParms().Get(Params::AddCount);
  // With 1 here the ad caption first shows the plain amount; placing the pointer at -35 degrees
  // later makes it 2, so a reward of 100 then reads 200.
  multi = 1;
  rewarded_ = false;
  // Every type other than "money" is shown, and later paid, as gems.
  const bool money = addType == "money";
  Shown(moneyImg, money);
  Shown(diamondImg, !money);
  if (money && moneyImg) {
    if (auto* label = moneyImg->GetComponentInChildren<engine::ui::Text>()) {
      label->SetText(engine::Format("<sprite name=CashStack_{0}>", GF::UserData->GetMoneyStyleId()));
    }
  }
  RefreshAdsText();
  if (skipText) skipText->SetText(RewardCaption(money ? kMoneySkipFormat : kGemSkipFormat, addCount));
  if (adsBtn) adsBtn->interactable = HudAds::IsRewardedAdReady();
  Shown(bottomPanel, false);
  // The flip animates this scale, so a run cut short could leave the number small.
  if (levelStarText) levelStarText->transform().SetLocalScale(engine::Vector3(1));
  ShownOf(adsBtn, false);
  ShownOf(skipBtn, false);
  // Stops what an earlier opening left running before the handles are given new animations.
  rollTween.Kill();
  starAnimCoro.Kill();
  StartStarAnim();
}

std::string LevelUpDialog::RewardCaption(std::string_view format, int count) const {
  return engine::Format(format, count, GF::UserData->GetMoneyStyleId());
}

void LevelUpDialog::RefreshAdsText() {
  if (!adsText) return;
  adsText->SetText(RewardCaption(addType == "money" ? kMoneyAdsFormat : kGemAdsFormat, addCount * std::max(multi, 1)));
}

void LevelUpDialog::StartStarAnim() {
  engine::TweenManager& tweens = world().tweens();
  // The game stands still under the dialog, so everything here runs on real time.
  starAnimCoro = tweens.Sequence();
  starAnimCoro.SetTarget(*this).SetUpdate(true);
  RainConfetti();
  if (engine::ui::Image* mask = maskBg.get()) {
    // The current colour is the fade's target. The mask starts at alpha 0 and stays inactive until
    // its tween starts after one second.
    engine::Color shownColor = mask->color;
    mask->gameObject().SetActive(false);
    mask->color = engine::Color(shownColor.r, shownColor.g, shownColor.b, 0);
    engine::Ref<engine::ui::Image> fading(mask);
    tweens
        .To([fading] { return fading ? fading->color : engine::Color(); },
            [fading](engine::Color c) {
              if (fading) fading->color = c;
            },
            shownColor, 1)
        .SetDelay(1)
        .SetUpdate(true)
        .SetTarget(*this)
        .OnStart([fading] {
          if (fading) fading->gameObject().SetActive(true);
        });
  }
  engine::RectTransform* star = levelStarImgTrans.get();
  engine::RectTransform* tip = levelTipTextTrans.get();
  // Gives null for an anchor the layout lacks, and the steps that need it are then skipped.
  auto anchor = [](const std::vector<engine::Ref<engine::RectTransform>>& points, std::size_t i) {
    return i < points.size() ? points[i].get() : nullptr;
  };
  engine::RectTransform* star0 = anchor(starImgPoints, 0);
  engine::RectTransform* star1 = anchor(starImgPoints, 1);
  engine::RectTransform* tip0 = anchor(startTextPoints, 0);
  engine::RectTransform* tip1 = anchor(startTextPoints, 1);
  // The level is already the new one, so level - 1 is the old: on reaching 5 the star shows 4 and
  // flips to 5.
  const int level = GF::UserData->Exp_CurLevel();

  // The star and the caption appear small at their first anchor with the old level and grow.
  if (star && star0) {
    star->gameObject().SetActive(true);
    star->SetPosition(star0->position());
    star->SetLocalScale(star0->localScale() * 0.75f);
    starAnimCoro.Insert(0, tweens.Scale(*star, star0->localScale(), 0.6f));
  }
  if (tip && tip0) {
    tip->gameObject().SetActive(true);
    tip->SetPosition(tip0->position());
    tip->SetLocalScale(tip0->localScale() * 0.75f);
    starAnimCoro.Insert(0, tweens.Scale(*tip, tip0->localScale(), 0.6f));
  }
  if (levelStarText) levelStarText->SetText(std::to_string(level - 1));
  if (levelTipText) levelTipText->SetText(LocalizationExtension::GetLocalString("Level Up!"));

  // The number flips: it shrinks, shows the new level and grows back.
  if (engine::ui::Text* number = levelStarText.get()) {
    engine::Ref<engine::ui::Text> flipping(number);
    // The shrink ends at 1.6, just when the text changes, and the growth ends at 1.9, before the
    // move up at 2.0.
    starAnimCoro.Insert(1.3f, tweens.Scale(number->transform(), 0.6f, 0.3f));
    starAnimCoro.InsertCallback(1.6f, [flipping, level] {
      if (flipping) flipping->SetText(std::to_string(level));
    });
    starAnimCoro.Insert(1.6f, tweens.Scale(number->transform(), 1, 0.3f));
  }
  // Both move up to where they rest while the player chooses.
  if (star && star1) {
    starAnimCoro.Insert(2.0f, tweens.Move(*star, star1->position(), 0.6f));
    starAnimCoro.Insert(2.0f, tweens.Scale(*star, star1->localScale(), 0.6f));
  }
  if (tip && tip1) {
    starAnimCoro.Insert(2.0f, tweens.Move(*tip, tip1->position(), 0.6f));
    starAnimCoro.Insert(2.0f, tweens.Scale(*tip, tip1->localScale(), 0.6f));
  }
  // The moves end at 2.6, so the choice appears once the star and caption are at rest. The pointer
  // is placed at the angle where StartRoll begins, so it does not jump when the swing starts 0.2
  // seconds later.
  starAnimCoro.InsertCallback(2.7f, [this] {
    Shown(bottomPanel, true);
    SetRollAngle(-kRollAngle);
    world().scheduler().DelayedCall(
        kRollDelay, [this] { StartRoll(); }, this, true);
    ShowButton(adsBtn.get(), 0);
    // The delay equals the ad button's growing time, so the skip button appears after it.
    ShowButton(skipBtn.get(), 0.6f);
  });
}

void LevelUpDialog::RainConfetti() {
  engine::RectTransform* confetti = confettiTemplate.get();
  if (!confetti) return;
  engine::TweenManager& tweens = world().tweens();
  confetti->gameObject().SetActive(true);
  for (int i = 0; i < confetti->childCount(); ++i) {
    engine::Transform& piece = *confetti->GetChild(i);
    // Kept so that OnKill can put the piece back; otherwise the next rain would start where this
    // one ended, 900 lower.
    engine::Vector3 start = piece.localPosition();
    float drift = world().random().Range(-120.0f, 120.0f);
    float spin = world().random().Range(-540.0f, 540.0f);
    tweens.LocalMove(piece, start + engine::Vector3(drift, -kConfettiFall, 0), kConfettiSeconds)
        .SetEase(engine::Ease::OutQuad)
        .SetUpdate(true)
        .SetTarget(*this)
        .OnKill([&piece, start] { piece.SetLocalPosition(start); });
    tweens.LocalRotate(piece, engine::Vector3(0, 0, spin), kConfettiSeconds).SetUpdate(true).SetTarget(*this);
  }
  engine::Ref<engine::GameObject> shown(&confetti->gameObject());
  // Hides the confetti after the same two seconds that the fall takes.
  world().scheduler().DelayedCall(
      kConfettiSeconds,
      [shown] {
        if (shown) shown->SetActive(false);
      },
      this, true);
}

// The button is activated when its tween starts, not here, so it stays hidden during the delay.
// OutBack grows it slightly past full size before it settles.
void LevelUpDialog::ShowButton(engine::ui::Button* button, float delay) {
  if (!button) return;
  engine::Transform& t = button->transform();
  t.SetLocalScale(engine::Vector3(0.5f));
  engine::Ref<engine::ui::Button> growing(button);
  world()
      .tweens()
      .Scale(t, 1, 0.6f)
      .SetDelay(delay)
      .SetEase(engine::Ease::OutBack)
      .SetUpdate(true)
      .SetTarget(*this)
      .OnStart([growing] {
        if (growing) growing->gameObject().SetActive(true);
      });
}

void LevelUpDialog::SetRollAngle(float angle) {
  rollAngle_ = angle;
  if (rollPoint) rollPoint->SetLocalEulerAngles({0, 0, angle});
  int under = MultiplierAt(angle);
  // The swing calls this on every update, so the caption is rebuilt only when the multiplier
  // changes: from -20 to -19 it goes from 3 to 4, from -19 to -15 it stays.
  if (under == multi) return;
  multi = under;
  RefreshAdsText();
}

void LevelUpDialog::StartRoll() {
  rollTween.Kill();
  // The tween's callbacks outlive this call, so they share the angle on the heap.
  auto angle = std::make_shared<float>(-kRollAngle);
  rollTween = world()
                  .tweens()
                  .To([angle] { return *angle; }, [angle](float v) { *angle = v; }, kRollAngle, kRollSeconds)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(-1, engine::LoopType::Yoyo)
                  .SetUpdate(true)
                  .SetTarget(*this)
                  .OnUpdate([this, angle] { SetRollAngle(*angle); });
}

void LevelUpDialog::PauseRoll() {
  rollTween.Pause();
  // Taken from the last angle applied, so the reward matches where the pointer is seen to stop.
  multi = MultiplierAt(rollAngle_);
  engine::Log::Info("Get X{0}", multi);
}

void LevelUpDialog::OnButtonClick(engine::Object* sender, const std::string& btId) {
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == "CLOSE") {
    TakeReward(addCount);
  } else if (btId == "ADS") {
    PauseRoll();
    world().scheduler().DelayedCall(
        kAdDelay,
        [self = engine::Ref<LevelUpDialog>(this)] {
          HudAds::ShowRewardedAd(ADTriggerPoint::LevelUp, [self] {
            if (self) self->TakeReward(self->addCount * self->multi);
          });
        },
        this, true);
  }
}

bool LevelUpDialog::OnBackKey() {
  TakeReward(addCount);
  return true;
}

// The first call decides the amount. The flag is set before the form is hidden, so a second close,
// a back key or a late ad callback adds nothing until OnOpen resets it.
void LevelUpDialog::TakeReward(int count) {
  if (rewarded_) return;
  rewarded_ = true;
  rollTween.Kill();
  UIExtension::HideUIForm(serialId());
  if (addType == "money") {
    GF::UserData->AddMONEY(count);
  } else {
    GF::UserData->AddDIAMOND(count);
  }
}

// The base class's fields go first, then the layout parts under their member names.
void LevelUpDialog::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("levelStarText", levelStarText);
  v.Field("levelTipText", levelTipText);
  v.Field("rollPoint", rollPoint);
  v.Field("adsBtn", adsBtn);
  v.Field("skipBtn", skipBtn);
  v.Field("adsText", adsText);
  v.Field("skipText", skipText);
  v.Field("moneyImg", moneyImg);
  v.Field("diamondImg", diamondImg);
  v.Field("maskBg", maskBg);
  v.Field("levelStarImgTrans", levelStarImgTrans);
  v.Field("levelTipTextTrans", levelTipTextTrans);
  v.Field("starImgPoints", starImgPoints);
  v.Field("startTextPoints", startTextPoints);
  v.Field("bottomPanel", bottomPanel);
  v.Field("confettiTemplate", confettiTemplate);
}

}  // namespace game
