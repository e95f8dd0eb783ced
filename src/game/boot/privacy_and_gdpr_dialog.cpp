/*
 * Keeps play locked until the agreement is ticked and records the acceptance in the settings
 * store. OpenIfNeeded and IsWaiting are static and work from the stored key and the scene's load
 * state, so callers need no instance. Inside the scene, presses and ticks run through OnButton and
 * onCheckBoxClieked into SetAgree, which changes the flag and the pictures together. onPlayClicked
 * reads that flag, saves, and hides the screen through EnterGame.
 */
#include "game/boot/privacy_and_gdpr_dialog.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/scene_service.h"
#include "framework/settings_store.h"
#include "game/ads/ad_component.h"
#include "game/boot/builtin_view_layout.h"
#include "game/boot/gf.h"
#include "game/boot/screen_size_fitter.h"
#include "game/ui/ui_form_base.h"
#include "game/util/asset_path.h"
#include "game/world/sound_extension.h"

namespace game {

namespace {

constexpr std::string_view kAgreeButton = "AGREE";
constexpr std::string_view kPlayButton = "PLAY";
constexpr std::string_view kPolicyButton = "PRIVACY_POLICY";
constexpr std::string_view kDetailsButton = "DETAILS";
constexpr std::string_view kBackButton = "BACK";

// A reference left unset in the scene is skipped, so a layout may lack any of the pictures or
// pages.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

std::string ScenePath() { return AssetPath::GetScenePath(PrivacyAndGDPRDialog::kSceneName); }

}  // namespace

void PrivacyAndGDPRDialog::OpenIfNeeded() {
  // The key's presence decides, not its value; kAccepted is the only value this class writes.
  if (GF::Setting->HasSetting(SettingTag)) return;
  GF::Scene->LoadScene(ScenePath());
}

bool PrivacyAndGDPRDialog::IsWaiting() {
  if (GF::Setting->HasSetting(SettingTag)) return false;
  const std::string scene = ScenePath();
  // A scene still loading counts too, or a poll made between LoadScene and the end of the load
  // would slip past the screen.
  return GF::Scene->SceneIsLoading(scene) || GF::Scene->SceneIsLoaded(scene);
}

void PrivacyAndGDPRDialog::Awake() {
  Instance = this;
  WireButtons();
  // Covers a scene that was loaded although the key is already stored: the screen hides itself and
  // gives up the Instance slot taken above.
  if (GF::Setting->HasSetting(SettingTag)) EnterGame();
}

void PrivacyAndGDPRDialog::Start() {
  // Brings the play button and the picture pairs in line with the flag, whatever state the scene
  // was saved in.
  SetAgree(false);
  setPage(true);
}

void PrivacyAndGDPRDialog::Update() { FitScreen(); }

void PrivacyAndGDPRDialog::OnDestroy() {
  // A newer screen may have taken the slot since, so only its current holder clears it.
  if (Instance == this) Instance = nullptr;
}

void PrivacyAndGDPRDialog::WireButtons() {
  for (engine::ui::Button* button : gameObject().GetComponentsInChildren<engine::ui::Button>(true)) {
    if (button->id.empty()) continue;
    // The id is copied into the listener, so a press does not read the button again.
    button->onClick.AddListener([this, id = button->id] { OnButton(id); });
  }
  if (engine::ui::Toggle* box = _CheckBox.get()) {
    box->onValueChanged.AddListener([this](bool isChecked) { onCheckBoxClieked(isChecked); });
  }
}

void PrivacyAndGDPRDialog::OnButton(const std::string& id) {
  // Played before the id is looked at, so a button with an id not listed here still clicks but
  // does nothing more.
  SoundExtension::PlayEffect(UIFormBase::kClickSound);
  if (id == kAgreeButton) {
    onAgreeClicked();
  } else if (id == kPlayButton) {
    onPlayClicked();
  } else if (id == kPolicyButton) {
    onOpenURL();
  } else if (id == kDetailsButton) {
    setPage(false);
  } else if (id == kBackButton) {
    setPage(true);
  }
}

void PrivacyAndGDPRDialog::onCheckBoxClieked(bool isChecked) {
  engine::Log::Info("onCheckBoxClieked:{0}", isChecked);
  SetAgree(isChecked);
}

void PrivacyAndGDPRDialog::onAgreeClicked() {
  engine::Log::Info("onCheckBoxClieked");
  // Flips the box: on gives false, off gives true. Without a box the result is true, so the press
  // can then only agree.
  bool checked = !(_CheckBox && _CheckBox->isOn);
  // The box tells its listeners, which sets the agree state as a tap on the box would.
  if (engine::ui::Toggle* box = _CheckBox.get()) box->SetIsOn(checked);
  // Repeats what the listener has set when there is a box, and does the whole work when there is
  // none.
  SetAgree(checked);
}

void PrivacyAndGDPRDialog::setPage(bool isMainPage) {
  engine::Log::Info("setPage:{0}", isMainPage);
  Show(_page1, isMainPage);
  Show(_page2, !isMainPage);
}

void PrivacyAndGDPRDialog::onPlayClicked() {
  // The flag is tested here as well as through the button's interactable state, so a direct call
  // obeys the same rule. entered_ turns away a second press.
  if (!agreed_ || entered_) return;
  engine::Log::Info("onPlayClicked");
  // Once the key is set, IsWaiting returns false. Saving before the screen goes keeps the consent
  // if the game quits right afterwards.
  GF::Setting->SetInt(SettingTag, kAccepted);
  GF::Setting->Save();
  EnterGame();
}

void PrivacyAndGDPRDialog::onOpenURL() { GF::AD->OpenPolicy(); }

// The one place that changes the flag, the play button and the three picture pairs, so they can
// not disagree. A second call with the same value changes nothing.
void PrivacyAndGDPRDialog::SetAgree(bool agree) {
  agreed_ = agree;
  if (engine::ui::Button* play = _BtnPlay.get()) play->interactable = agree;
  Show(_playEnableImage, agree);
  Show(_playDisableImage, !agree);
  Show(_AgreeEnableImage, agree);
  Show(_AgreeDisableImage, !agree);
  Show(_CheckBoxEnableImage, agree);
  Show(_CheckBoxDisableImage, !agree);
}

// The desktop's ad network asks for no consent flag; the line records that it was given. The
// screen goes away with its scene when the game scene replaces it.
void PrivacyAndGDPRDialog::EnterGame() {
  entered_ = true;
  engine::Log::Info("Ad mediation: the user consents.");
  // Cleared here and not left to OnDestroy, because the hidden object can outlive this call and
  // must no longer pass for a screen on show.
  if (Instance == this) Instance = nullptr;
  gameObject().SetActive(false);
}

void PrivacyAndGDPRDialog::FitScreen() {
  engine::ui::CanvasScaler* scaler = screenScaler.get();
  engine::Vector2 screen = world().input().screenSize;
  // A height of 0 would be a division by zero below. fittedAspect_ stays as it was, so a later
  // frame tries again.
  if (!scaler || screen.y <= 0) return;
  float aspect = screen.x / screen.y;
  // Update calls this every frame, so the scaler is touched only when the aspect changes. The
  // starting value of -1 matches no real screen, which makes the first valid frame fit.
  if (aspect == fittedAspect_) return;
  fittedAspect_ = aspect;
  // A screen wider in proportion than the design fits by height, any other by width. With a design
  // of 1000 by 2000 (0.5), a screen of 1200 by 2000 (0.6) takes Height and one of 900 by 2000
  // (0.45) takes Width.
  ScreenFitMode mode = aspect > BuiltinViewLayout::kDesignSize.x / BuiltinViewLayout::kDesignSize.y
                           ? ScreenFitMode::Height
                           : ScreenFitMode::Width;
  scaler->matchWidthOrHeight = ScreenSizeFitter::MatchFactor(mode);
}

void PrivacyAndGDPRDialog::Reflect(engine::FieldVisitor& v) {
  v.Field("_privacyText", _privacyText);
  v.Field("_BtnAgree", _BtnAgree);
  v.Field("_AgreeEnableImage", _AgreeEnableImage);
  v.Field("_AgreeDisableImage", _AgreeDisableImage);
  v.Field("_CheckBoxBackground", _CheckBoxBackground);
  v.Field("_CheckBoxEnableImage", _CheckBoxEnableImage);
  v.Field("_CheckBoxDisableImage", _CheckBoxDisableImage);
  v.Field("_BtnPlay", _BtnPlay);
  v.Field("_playEnableImage", _playEnableImage);
  v.Field("_playDisableImage", _playDisableImage);
  v.Field("_CheckBox", _CheckBox);
  v.Field("_page1", _page1);
  v.Field("_page2", _page2);
  v.Field("screenScaler", screenScaler);
}

}  // namespace game
