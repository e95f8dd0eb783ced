/*
 * Drives the HUD's starter and income bonuses and its subway button. An offer banner appears, a
 * rewarded ad turns it into a timed bonus, and the end of that bonus brings up or schedules the
 * next income offer. Both bonuses go through StartBonusCountdown and share starterCoro, whatever
 * its name says, while starterKeepCoro counts the starter offer alone. OpenBonusBanners binds the
 * banners and picks up from the seconds left in the form's fields; CloseBonusBanners stops the
 * countdowns and the waiting income offer.
 */
#include "engine/game_object.h"
#include "engine/scheduler.h"
#include "engine/world.h"
#include "framework/settings_store.h"
#include "game/ads/hud_ads.h"
#include "game/boot/gf.h"
#include "game/data/ad_event_point.h"
#include "game/ui/game_ui_form.h"
#include "game/util/enum_names.h"
#include "game/world/game_blocks_manager.h"
#include "game/world/level_entity.h"

namespace game {

namespace {

// The pause between a bonus reading "00:00" and its banner leaving.
constexpr float kEndedBannerSeconds = 1;

void SendOfferEvent(ADEventPoint point) {
  HudAds::SendEvent("Ads", {{"Videos", std::string(engine::EnumName(point))}});
}

GameBlocksManager* Blocks() { return LevelEntity::Instance ? LevelEntity::Instance->BlocksManager() : nullptr; }

}  // namespace

// At most one branch runs, and a running bonus comes before an offer: with 40 seconds of starter
// bonus and 10 of starter offer left, the bonus resumes. Binding and hiding come first because the
// branches show those same banners.
void GameUIForm::OpenBonusBanners() {
  starterBanner_.Bind(starterBonusBanner.get(), starterBonusTrans.get());
  incomeBanner_.Bind(incomeBonusBanner.get(), incomeBonusTrans.get());
  starterBanner_.HideAtOnce(world());
  incomeBanner_.HideAtOnce(world());
  if (temp_StarterBonues_Time > 0) {
    starterBanner_.Show(world(), {});
    BeginStarterBonusTimer();
  } else if (tempIncomeBonusTime > 0) {
    incomeBanner_.Show(world(), {});
    BeginIncomeBonusTimer();
  } else if (temp_StarterBonusKeeper_Time > 0) {
    // The offer's seconds start counting in the callback handed to Show, whereas a resumed bonus
    // starts its countdown straight away.
    starterBanner_.Show(world(), [this] { BeginStarterOfferTimer(); });
  } else if (LevelEntity::FirstGuideFinished() && !starterBanner_.IsShowing()) {
    ShowIncomeBonus();
  }
}

void GameUIForm::CloseBonusBanners() {
  // Read before Stop, because it decides whether there is still a multiplier to take back; a
  // countdown that reached its end has already removed its own.
  const bool bonusRunning = starterCoro.IsRunning();
  starterCoro.Stop();
  starterKeepCoro.Stop();
  incomeOfferCall_.Cancel();
  if (GameBlocksManager* blocks = Blocks(); blocks && bonusRunning) blocks->RemoveGlobalBonus();
}

bool GameUIForm::OnBonusButtonClick(const std::string& btId) {
  // The ad may answer after the HUD is gone, so the callbacks test this reference before they
  // touch the form. Success is reported only once the bonus has begun. A result of true means the
  // button was one of these two, not that an ad was watched.
  engine::Ref<GameUIForm> self(this);
  if (btId == "StarterBonus_ADS") {
    HudAds::ShowRewardedAd(ADTriggerPoint::StarterBonus, [self] {
      if (!self) return;
      self->BeginStarterBonusTimer();
      SendOfferEvent(ADEventPoint::StarterBonusSuccess);
    });
    SendOfferEvent(ADEventPoint::StarterBonusTap);
    return true;
  }
  if (btId == "IncomeBonus_ADS") {
    HudAds::ShowRewardedAd(ADTriggerPoint::IncomeBonus, [self] {
      if (!self) return;
      self->BeginIncomeBonusTimer();
      SendOfferEvent(ADEventPoint::IncomeBonusSuccess);
    });
    SendOfferEvent(ADEventPoint::IncomeBonusTap);
    return true;
  }
  return false;
}

// --- starter bonus ---

void GameUIForm::ShowStarterBonus() {
  if (GF::Setting->GetBool(kShowStarterBonusKey, false)) return;
  // Stored before the banner shows, so the offer pops up once per settings store, whether or not
  // the player takes it.
  GF::Setting->SetBool(kShowStarterBonusKey, true);
  starterBanner_.SetButtonEnabled(true);
  starterBanner_.ShowTimerView(false);
  starterBanner_.ShowKeepTime(true);
  starterBanner_.SetKeepTimeText(BonusBanner::TimeText(starterBonus_showTime));
  starterBanner_.Show(world(), [this] { BeginStarterOfferTimer(); });
  SendOfferEvent(ADEventPoint::StarterBonusPop);
}

// The offer itself runs out: left alone it leaves for good, and the income offer waits for
// the next HUD.
void GameUIForm::BeginStarterOfferTimer() {
  starterKeepCoro.Start(
      world(), *this, temp_StarterBonusKeeper_Time, starterBonus_showTime,
      [this](int left) { starterBanner_.SetKeepTimeText(BonusBanner::TimeText(left)); },
      [this] {
        starterBanner_.SetKeepTimeText(BonusBanner::TimeText(0));
        starterBanner_.Hide(world(), {});
      });
}

void GameUIForm::BeginStarterBonusTimer() {
  starterBanner_.SetButtonEnabled(false);
  starterBanner_.ShowTimerView(true);
  starterKeepCoro.Stop();
  // BeginOtherTimer looks at the offer's seconds before the bonus's, so a leftover 12 here would
  // make it restart the offer instead of the bonus.
  temp_StarterBonusKeeper_Time = 0;
  starterBanner_.ShowKeepTime(false);
  StartBonusCountdown(starterBanner_, starterBonus_multiValue, temp_StarterBonues_Time, starterBonus_keepTime,
                      [this] { starterBanner_.Hide(world(), [this] { ShowIncomeBonus(); }); });
}

// --- income bonus ---

void GameUIForm::ShowIncomeBonus() {
  if (starterBanner_.IsShowing()) starterBanner_.Hide(world(), {});
  incomeBanner_.Show(world(), [this] {
    incomeBanner_.SetButtonEnabled(true);
    incomeBanner_.ShowTimerView(false);
  });
  SendOfferEvent(ADEventPoint::IncomeBonusPop);
}

void GameUIForm::BeginIncomeBonusTimer() {
  starterKeepCoro.Stop();
  if (starterBanner_.IsShowing()) starterBanner_.Hide(world(), {});
  incomeBanner_.SetButtonEnabled(false);
  incomeBanner_.ShowTimerView(true);
  StartBonusCountdown(incomeBanner_, incomeBonus_multiValue, tempIncomeBonusTime, incomeBonus_keepTime,
                      [this] { OnIncomeBonusEnded(); });
}

void GameUIForm::OnIncomeBonusEnded() {
  incomeBanner_.Hide(world(), [this] {
    incomeBanner_.SetButtonEnabled(true);
    incomeBanner_.ShowTimerView(false);
  });
  engine::Ref<GameUIForm> self(this);
  // The handle is kept so that CloseBonusBanners can cancel the wait and BeginOtherTimer can see
  // that an offer is already on its way.
  incomeOfferCall_ = world().scheduler().DelayedCall(
      static_cast<float>(incomeBonus_intervalTime),
      [self] {
        if (self) self->ShowIncomeBonus();
      },
      this);
}

// --- both ---

// The bonus holds while the countdown runs; at "00:00" it ends, and a second later the banner
// goes on to `afterEnd`. A new bonus stops the one running, so the two never add up.
void GameUIForm::StartBonusCountdown(BonusBanner& banner, float multi, int& seconds, int fullLength,
                                     std::function<void()> afterEnd) {
  // The callbacks below hold `banner` by reference, so it must outlive the countdown, as the
  // form's own banners do.
  starterCoro.Stop();
  if (GameBlocksManager* blocks = Blocks()) blocks->AddGlobalBonus(multi);
  starterCoro.Start(
      world(), *this, seconds, fullLength, [&banner](int left) { banner.SetTimerText(BonusBanner::TimeText(left)); },
      [this, &banner, afterEnd = std::move(afterEnd)] {
        banner.SetTimerText(BonusBanner::TimeText(0));
        // Looked up again rather than captured, since the level may have changed while the bonus
        // ran.
        if (GameBlocksManager* blocks = Blocks()) blocks->RemoveGlobalBonus();
        starterCoro.Then(kEndedBannerSeconds, afterEnd);
      });
}

// --- subway ---

// The countdown runs once the first guide is done, on a level that has a subway entrance.
void GameUIForm::ShowSubwayBtn() {
  GameBlocksManager* blocks = Blocks();
  const bool shown = LevelEntity::FirstGuideFinished() && blocks && blocks->GetSubwayEntrance();
  if (engine::GameObject* subway = subwayBtnObject.get()) subway->SetActive(shown);
  if (shown) {
    subwayTimer_.Begin();
  } else {
    subwayTimer_.Halt();
  }
  if (blocks) blocks->ShowSubwayEntrance(shown);
}

void GameUIForm::StopSubwayTimer() { subwayTimer_.Stop(); }

void GameUIForm::ReturnBackFromSubway() {
  if (subwayReturnAction) {
    // Taken out of the member before the call, so an action that sets a new return action keeps it
    // and the old one can not run twice.
    std::function<void()> action = std::move(subwayReturnAction);
    subwayReturnAction = nullptr;
    action();
  }
  subwayTimer_.Restart();
  BeginOtherTimer();
}

// The income offer waits while the starter offer or the starter bonus is still pending: it would
// hide the starter banner mid-offer, and the starter's time left would later run over the
// income bonus.
void GameUIForm::BeginOtherTimer() {
  const bool starterPending = temp_StarterBonusKeeper_Time > 0 || temp_StarterBonues_Time > 0;
  if (tempIncomeBonusTime > 0) {
    BeginIncomeBonusTimer();
  } else if (!starterPending && !incomeBanner_.IsShowing() && !incomeOfferCall_.IsPending()) {
    engine::Ref<GameUIForm> self(this);
    incomeOfferCall_ = world().scheduler().DelayedCall(
        static_cast<float>(incomeBonus_intervalTime),
        [self] {
          if (self) self->ShowIncomeBonus();
        },
        this);
  }
  if (temp_StarterBonusKeeper_Time > 0) {
    BeginStarterOfferTimer();
  } else if (temp_StarterBonues_Time > 0) {
    BeginStarterBonusTimer();
  }
}

}  // namespace game
