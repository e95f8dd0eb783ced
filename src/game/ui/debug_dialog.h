#pragma once
// DebugDialog: the developer's panel of debug builds, opened from the HUD: money up, down and to
// zero, a jump to level 1 to 5 (or a full reset to level 1 with every preference deleted), the
// follow camera pulled back by a slider, and the homeless followers' effect switch. In a release
// build it closes as soon as it opens, whoever opened it.

#include <string_view>

#include "engine/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ui/ui_form_base.h"

namespace game {

class TestCameraSizeUpdater;

class DebugDialog : public UIFormBase {
 public:
  static constexpr std::string_view kTypeName = "DebugDialog";
  static constexpr std::string_view kHomelessFxKey = "HomelessFxOn";
  static constexpr int kFirstLevel = 1;
  static constexpr int kLastLevel = 5;
  // The slider's value is the camera's offset in tenths, pulled back (negative offset).
  static constexpr float kOffsetPerCamSize = -10;

  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> camSizeValueText;
  engine::Ref<engine::ui::Slider> camSizeSlider;
  engine::Ref<engine::ui::Toggle> homelessFxTg;

  void OnInit(const framework::UserData& userData) override;
  void OnOpen(const framework::UserData& userData) override;
  void OnButtonClick(engine::Object* sender, const std::string& btId) override;
  void OnHomelessFxToggleChanged(bool on);

  int curLevel() const { return curLevel_; }
  float curCamSize() const { return curCamSize_; }
  void Reflect(engine::FieldVisitor& v) override;

 private:
  void OnCamSizeChanged(float value);
  void ShowLevel();
  void ShowCamSize();
  void AddMoney(int amount);
  void LeaveForLevel(int level);
  TestCameraSizeUpdater* CamSizeUpdater();

  engine::Ref<TestCameraSizeUpdater> camSizeUpdater_;
  int curLevel_ = kFirstLevel;
  float curCamSize_ = 0;
  // Set while the open puts the controls in place, which changes nothing.
  bool showing_ = false;
};

}  // namespace game
