/*
 * Runs the guide as a loop of polling and callbacks. OnStart gathers the steps, OnStartGame hooks
 * them up and enters the recorded one, and Updater polls the current step. The step calls back
 * into ShowGuide when its condition holds and into OnStepFinished when its goal is met, which
 * moves the index on through SetCurStepIdx. startSteps and guideAllFinished together decide
 * whether polling happens at all.
 */
#include "game/world/guide_manager.h"

#include "engine/format.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/localization_manager.h"
#include "framework/settings_store.h"
#include "game/boot/gf.h"
#include "game/characters/player_entity.h"
#include "game/progress/user_data_component.h"
#include "game/world/guide_line.h"
#include "game/world/guide_player.h"
#include "game/world/guide_step.h"
#include "game/world/level_entity.h"
#include "game/world/level_hud.h"
#include "game/world/ratings_prompt.h"

namespace game {

namespace {

constexpr const char* kStepKey = "CurStepIdx";

}  // namespace

bool GuideManager::IsGuideDone(int level) {
  // Asked by the zones every frame: the key is made once per level, not once per question.
  static int keyLevel = 0;
  static std::string key;
  // The empty check covers a first question about level 0, which would otherwise match the initial
  // keyLevel and read an empty key.
  if (keyLevel != level || key.empty()) {
    keyLevel = level;
    key = engine::Format(kGuideDoneKey, level);
  }
  return GF::Setting->GetBool(key, false);
}

void GuideManager::OnStart() {
  ManagerBase::OnStart();
  guideSteps.clear();
  for (GuideStep* step : gameObject().GetComponentsInChildren<GuideStep>(true)) guideSteps.emplace_back(step);
  lineRenderer = gameObject().GetComponentInChildren<GuideLine>(true);
  Reset();
}

void GuideManager::ReloadFromRecord() {
  ManagerBase::ReloadFromRecord();
  Reset();
}

// Whether the guide is over comes from the settings, not from the level record; the recorded step
// is read later, in OnStartGame.
void GuideManager::Reset() {
  if (GuideLine* line = lineRenderer.get()) line->Show(false);
  startSteps = false;
  mCurStepIdx_ = 0;
  guideAllFinished = IsGuideDone(GF::UserData->GAME_LEVEL());
}

GuidePlayer* GuideManager::Player() const {
  if (player_) return player_;
  return LevelEntity::Instance ? LevelEntity::Instance->player() : nullptr;
}

// The order matters: zones are locked and the steps initialised before SetCurStepIdx, which may
// free the zones again when the guide resumes near its end. A finished guide returns before the
// player's zone is touched.
void GuideManager::OnStartGame() {
  HideGuide();
  if (guideAllFinished) return;
  GuidePlayer* player = Player();
  if (!player) {
    engine::Log::Error("GuideManager: the level has no player to guide.");
    return;
  }
  player->SetGuideTriggerId(GuidePlayer::kNoZone);
  for (const engine::Ref<GuideStep>& ref : guideSteps) {
    GuideStep* step = ref.get();
    if (!step) continue;
    step->mOnConditionsReached = [this](GuideStep& s) { ShowGuide(s); };
    step->mOnGuideStepFinished = [this](GuideStep& s) { OnStepFinished(s); };
    step->Init(*player);
  }
  startSteps = true;
  SetCurStepIdx(RecordedStepIdx());
}

int GuideManager::RecordedStepIdx() const {
  // The index past the last step is the finished guide.
  return RecordReader().Int(kStepKey, 0, static_cast<int>(guideSteps.size()), 0);
}

GuideStep* GuideManager::CurrentStep() const {
  if (mCurStepIdx_ < 0 || mCurStepIdx_ >= static_cast<int>(guideSteps.size())) return nullptr;
  return guideSteps[static_cast<std::size_t>(mCurStepIdx_)].get();
}

// With 5 steps, indexes 3 and 4 free the zones and 5 finishes the guide. The record is written
// last, so it holds the new index, including the one past the end.
void GuideManager::SetCurStepIdx(int v) {
  mCurStepIdx_ = v;
  const int count = static_cast<int>(guideSteps.size());
  if (v >= count) {
    FinishGuide();
  } else if (v >= count - 2) {
    if (GuidePlayer* player = Player()) player->SetGuideTriggerId(GuidePlayer::kAnyZone);
  }
  if (LevelHud* hud = LevelHud::Open()) hud->ShowSubwayBtn();
  // A game killed mid-guide resumes at this step with what the player had.
  if (LevelEntity::Instance && LevelEntity::Instance->IsStart) LevelEntity::Instance->RecordLevelData();
}

void GuideManager::FinishGuide() {
  guideAllFinished = true;
  GF::Setting->SetBool(engine::Format(kGuideDoneKey, GF::UserData->GAME_LEVEL()), true);
  if (GuidePlayer* player = Player()) player->SetGuideTriggerId(GuidePlayer::kAnyZone);
  RatingsPrompt::Offer(world(), kRatingsDelay, [] {
    // The HUD is looked up when the callback runs, as it may have closed since the offer was made.
    if (LevelHud* hud = LevelHud::Open()) hud->ShowStarterBonus();
  });
  RatingsPrompt::CountShow();
}

void GuideManager::Updater() {
  if (!IsDoingSteps()) return;
  // StepUpdate can finish the step and hide the line within this call, so the line's visibility is
  // checked afterwards.
  if (GuideStep* step = CurrentStep()) step->StepUpdate();
  GuideLine* line = lineRenderer.get();
  GuidePlayer* player = Player();
  if (line && player && line->IsShown()) line->SetPosition(0, player->GuidePosition());
}

// A step without a line end, or a guide without a line, still shows its hint and confines the
// player to its zone.
void GuideManager::ShowGuide(GuideStep& step) {
  GuidePlayer* player = Player();
  if (GuideLine* line = lineRenderer.get(); line && player && step.LineEnd()) {
    engine::Vector3 to = step.LineEnd()->position();
    line->SetPositionCount(2);
    line->SetPosition(0, player->GuidePosition());
    line->SetPosition(1, {to.x, GuideLine::kGroundLift, to.z});
    line->Show(true);
  }
  if (LevelHud* hud = LevelHud::Open()) hud->ShowGuideText(GF::Localization->GetString(step.guideDescription));
  if (player) player->SetGuideTriggerId(step.TargetTriggerId);
}

void GuideManager::HideGuide() {
  if (GuideLine* line = lineRenderer.get()) line->Show(false);
  if (LevelHud* hud = LevelHud::Open()) hud->HideGuideText();
}

void GuideManager::OnStepFinished(GuideStep&) {
  HideGuide();
  // Locks the zones before advancing; the other way round, this would undo the freedom
  // SetCurStepIdx grants for the last two steps and after the guide.
  if (GuidePlayer* player = Player()) player->SetGuideTriggerId(GuidePlayer::kNoZone);
  SetCurStepIdx(mCurStepIdx_ + 1);
}

nlohmann::json GuideManager::RecordJsonData() const { return nlohmann::json{{kStepKey, mCurStepIdx_}}; }

}  // namespace game
