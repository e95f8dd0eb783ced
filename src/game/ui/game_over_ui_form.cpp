/*
 * Shows the result of a level and pays its reward. Opening resets the claim state, picks the panel
 * and shows the balance. A claim credits the money at once and then runs two things side by side:
 * the flying coins, whose end moves the game on, and a count of the money label up to the new
 * balance. The animDoing_ flag links them to the buttons by blocking input until the coins are
 * done.
 */
#include "game/ui/game_over_ui_form.h"

#include <algorithm>
#include <memory>

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/world.h"
#include "framework/procedure_manager.h"
#include "game/boot/gf.h"
#include "game/boot/procedures/game_over_procedure.h"
#include "game/progress/user_data_component.h"
#include "game/ui/ui_extension.h"
#include "game/util/valuer.h"

namespace game {

namespace {

constexpr std::string_view kRetry = "RETRY";
constexpr std::string_view kClaim = "CLAIM";
constexpr float kCoinDelay = 0.5f;
// Measured from the claim, so the label starts counting half a second after the coins' own delay
// has passed.
constexpr float kCountDelay = 1.0f;
// The count takes a hundredth of a second per coin of reward, within these bounds.
constexpr float kCountSecondsPerCoin = 0.01f;
constexpr float kMinCountSeconds = 0.5f;
constexpr float kMaxCountSeconds = 1.0f;

}  // namespace

void GameOverUIForm::OnOpen(const framework::UserData& userData) {
  UIFormBase::OnOpen(userData);
  // Claim sets both flags, so they are cleared here for a form that is opened more than once.
  isClaimed_ = false;
  animDoing_ = false;
  rewardNum_ = kRewardNum;
  isWin_ = UIParms().Get(Params::IsWin);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (engine::GameObject* panel = panels[i].get()) {
      panel->SetActive(static_cast<int>(i) == (isWin_ ? kWonPanel : kLostPanel));
    }
  }
  if (engine::RectTransform* bar = topBar.get()) bar->gameObject().SetActive(isWin_);
  ShowMoney(GF::UserData->MONEY());
  if (engine::ui::Text* label = rewardNumText.get()) label->SetText(engine::Format("+{0}", rewardNum_));
}

void GameOverUIForm::OnButtonClick(engine::Object* sender, const std::string& btId) {
  // This comes before the base class call, so the base handling of a button is skipped too while
  // the reward flies.
  if (animDoing_) return;
  UIFormBase::OnButtonClick(sender, btId);
  if (btId == kRetry) {
    NextLevel();
  } else if (btId == kClaim && !isClaimed_) {
    Claim();
  }
}

void GameOverUIForm::Claim() {
  animDoing_ = true;
  // Read before the reward is added, because the label counts up from the old balance.
  const int before = GF::UserData->MONEY();
  isClaimed_ = true;
  GF::UserData->AddMONEY(rewardNum_);
  engine::Vector3 from = rewardNumText ? rewardNumText->transform().position() : transform().position();
  // Without a target node the coins end where they start, and the callback that moves on is still
  // passed along.
  engine::Vector3 to = diamondNode ? diamondNode->position() : from;
  UIExtension::ShowRewardEffect(
      from, to, kCoinDelay,
      [this] {
        animDoing_ = false;
        NextLevel();
      },
      kRewardCoins);

  // Both tween lambdas share this value, which has to outlive the call, so it lives on the heap.
  auto shown = std::make_shared<float>(static_cast<float>(before));
  // The default reward of 10 gives 0.1 s, raised to 0.5; 80 would give 0.8 s, and 200 is cut to 1.
  float seconds = std::clamp(rewardNum_ * kCountSecondsPerCoin, kMinCountSeconds, kMaxCountSeconds);
  moneyCount_.Kill();
  moneyCount_ = world()
                    .tweens()
                    .To([shown] { return *shown; },
                        [this, shown](float v) {
                          *shown = v;
                          // The cast drops the fraction during the count; the completion step then
                          // writes the real balance.
                          ShowMoney(static_cast<int>(v));
                        },
                        static_cast<float>(GF::UserData->MONEY()), seconds)
                    .SetEase(engine::Ease::Linear)
                    .SetDelay(kCountDelay)
                    .SetUpdate(true)
                    .SetTarget(*this)
                    .OnComplete([this] { ShowMoney(GF::UserData->MONEY()); });
}

void GameOverUIForm::ShowMoney(int money) {
  if (engine::ui::Text* label = moneyText.get()) label->SetText(Valuer::ToCoins(money));
}

void GameOverUIForm::NextLevel() {
  // Does nothing when the current procedure is not the game-over one.
  if (auto* gameOver = GF::Fsm->GetCurrentProcedure<GameOverProcedure>()) gameOver->NextLevel();
}

void GameOverUIForm::Reflect(engine::FieldVisitor& v) {
  UIFormBase::Reflect(v);
  v.Field("moneyText", moneyText);
  v.Field("panels", panels);
  v.Field("rewardNumText", rewardNumText);
  v.Field("diamondNode", diamondNode);
}

}  // namespace game
