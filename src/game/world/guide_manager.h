#pragma once
// GuideManager: a level's tutorial guide. On a level's first play it leads the player through
// its GuideStep children in order: while a step waits for its condition no zone reacts; once
// the condition holds it draws the line from the player to the step's target, shows the step's
// hint on the HUD and lets the player use only the target's zone; when the step's goal is met
// it moves on. After the last step the guide is done for that level for good ("LV_{0}_GUIDE"),
// the player is free, the ratings dialog is offered half a second later and the starter bonus
// follows when it closes. The current step is part of the level record, so a restart resumes
// there; the record is written at every step so a killed game loses nothing of the guide.
//
// It decides no step's condition or goal (the steps do) and opens nothing itself: the HUD and
// the ratings prompt do. While one of the last two steps waits for its condition every zone
// reacts, so the player may buy and upgrade freely at the end; a step still confines the player
// to its target while it guides.

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "game/world/manager_base.h"

namespace game {

class GuideLine;
class GuidePlayer;
class GuideStep;

class GuideManager : public ManagerBase {
 public:
  static constexpr std::string_view kTypeName = "GuideManager";
  // Whether the guide of level {0} is done.
  static constexpr const char* kGuideDoneKey = "LV_{0}_GUIDE";
  static constexpr float kRatingsDelay = 0.5f;

  std::vector<engine::Ref<GuideStep>> guideSteps;
  engine::Ref<GuideLine> lineRenderer;
  bool guideAllFinished = false;
  bool startSteps = false;

  // Whether the guide of `level` is done.
  static bool IsGuideDone(int level);

  bool IsDoingSteps() const { return startSteps && !guideAllFinished; }
  bool IsLastStep() const { return mCurStepIdx_ >= static_cast<int>(guideSteps.size()) - 1; }
  int CurStepIdx() const { return mCurStepIdx_; }
  // Past the last step finishes the guide; reaching one of the last two steps frees the zones
  // until that step guides.
  void SetCurStepIdx(int v);
  GuideStep* CurrentStep() const;
  // The character the guide leads: the level's player unless a test hands in another.
  void SetPlayer(GuidePlayer* player) { player_ = player; }

  void OnStart() override;
  void ReloadFromRecord() override;
  void OnStartGame() override;
  void Updater() override;
  nlohmann::json RecordJsonData() const override;

 private:
  void Reset();
  GuidePlayer* Player() const;
  void ShowGuide(GuideStep& step);
  void HideGuide();
  void OnStepFinished(GuideStep& step);
  void FinishGuide();
  int RecordedStepIdx() const;

  int mCurStepIdx_ = 0;
  GuidePlayer* player_ = nullptr;
};

}  // namespace game
