#pragma once
// PrivacyAndGDPRDialog: the consent screen of the very first launch, in a scene of its own
// ("Launch") drawn over the loading view. The player ticks the agreement (the check box or the
// line beside it) and only then may press play, which stores "PrivacyAccept" = 1, saves and goes
// into the game; a second page tells what the data is used for. Later launches never load it.
//
// It is no form and opens no form: the preload waits (IsWaiting) while it stands, and the menu
// procedure never sees it. Consent given once is never asked again here; the in-game privacy
// notice is PrivacyDialog.

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/ui/privacy_dialog.h"

namespace engine {
class GameObject;
}

namespace game {

class PrivacyAndGDPRDialog : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "PrivacyAndGDPRDialog";
  static constexpr std::string_view SettingTag = PrivacyDialog::kAcceptKey;
  static constexpr std::string_view kSceneName = "Launch";
  static constexpr int kAccepted = 1;

  // Loads the consent scene unless the player has accepted already.
  static void OpenIfNeeded();
  // True while the consent scene is on its way or on screen and nothing was accepted yet. A
  // scene that failed to load does not hold the game up.
  static bool IsWaiting();
  // The screen on show, for the harnesses that answer it; null when none.
  static inline PrivacyAndGDPRDialog* Instance = nullptr;

  engine::Ref<engine::ui::Text> _privacyText;
  engine::Ref<engine::ui::Button> _BtnAgree;
  engine::Ref<engine::GameObject> _AgreeEnableImage;
  engine::Ref<engine::GameObject> _AgreeDisableImage;
  engine::Ref<engine::GameObject> _CheckBoxBackground;
  engine::Ref<engine::GameObject> _CheckBoxEnableImage;
  engine::Ref<engine::GameObject> _CheckBoxDisableImage;
  engine::Ref<engine::ui::Button> _BtnPlay;
  engine::Ref<engine::GameObject> _playEnableImage;
  engine::Ref<engine::GameObject> _playDisableImage;
  engine::Ref<engine::ui::Toggle> _CheckBox;
  engine::Ref<engine::GameObject> _page1;
  engine::Ref<engine::GameObject> _page2;
  // The canvas that is fitted to the screen the way the forms' canvas is.
  engine::Ref<engine::ui::CanvasScaler> screenScaler;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::FieldVisitor& v) override;

  void onCheckBoxClieked(bool isChecked);
  void onAgreeClicked();
  void setPage(bool isMainPage);
  void onPlayClicked();
  void onOpenURL();

  bool agreed() const { return agreed_; }
  bool mainPageShown() const { return _page1 && _page1->activeSelf(); }

 private:
  void WireButtons();
  void OnButton(const std::string& id);
  void SetAgree(bool agree);
  void EnterGame();
  void FitScreen();

  bool agreed_ = false;
  bool entered_ = false;
  float fittedAspect_ = -1;
};

}  // namespace game
