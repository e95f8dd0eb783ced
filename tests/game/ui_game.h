#pragma once
// Test support for the forms: the whole game booted headless in this process, on a private copy
// of the shipped content with a few probe forms added, up to the menu. Sounds are recorded
// instead of logged, vibrations and opened addresses are collected, and Frame() runs one frame
// in the application's order. Pointer helpers press and release at an element's centre on the
// screen, through the engine's event system; the first launch's consent screen is answered
// with them, agree and then play, as a player does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_tree_walk.h"
#include "engine/world.h"
#include "framework/framework.h"
#include "framework/log_capture.h"
#include "framework/temp_folder.h"
#include "game/boot/game_components.h"
#include "game/boot/gf.h"
#include "game/boot/privacy_and_gdpr_dialog.h"
#include "game/boot/procedures/menu_procedure.h"
#include "game/data/ui_table.h"
#include "game/ui/ui_extension.h"
#include "game/ui/ui_form_base.h"
#include "game/ui/url_opener.h"
#include "game/world/sound_extension.h"

namespace ui_test {

// A form of the base class alone, so the tests see the base's rules and nothing else.
class ProbeForm : public game::UIFormBase {
 public:
  int showCompletes = 0;
  void OnUIShowComplete() override {
    ++showCompletes;
    UIFormBase::OnUIShowComplete();
  }
};

class RecordingSoundOutput final : public framework::SoundOutput {
 public:
  explicit RecordingSoundOutput(std::vector<std::string>& plays) : plays_(&plays) {}
  void Play(const framework::SoundPlayRequest& request) override {
    plays_->push_back(std::filesystem::path(request.assetAddress).filename().string());
  }
  void Stop(int) override {}
  void StopAll() override {}
  void SetGroupVolume(std::string_view, float) override {}

 private:
  std::vector<std::string>* plays_;
};

// The probe prefab: a top bar, a button with the id "ok", and labels with localization keys
// (one present in the dictionary, one missing, one unset, one inactive).
inline constexpr const char* kProbePrefab = R"({
  "name": "Probe",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [ { "type": "ProbeForm", "topBar": "@TopBar" } ],
  "children": [
    { "name": "TopBar",
      "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [12, -5], "sizeDelta": [0, 120] } },
    { "name": "Ok",
      "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100] },
      "components": [ { "type": "Image" }, { "type": "Button", "id": "ok" } ] },
    { "name": "Known", "components": [ { "type": "Text", "text": "?" }, { "type": "LocalizationKey", "key": "Shop" } ] },
    { "name": "Missing", "components": [ { "type": "Text", "text": "?" }, { "type": "LocalizationKey", "key": "No such key" } ] },
    { "name": "Unset", "components": [ { "type": "Text", "text": "?" }, { "type": "LocalizationKey" } ] },
    { "name": "Hidden", "active": false,
      "components": [ { "type": "Text", "text": "?" }, { "type": "LocalizationKey", "key": "Pets" } ] }
  ]
})";

// Probe rows, on ids the game does not use: fading forms in both groups, and forms that open
// and close at once.
inline constexpr game::UIViews kProbeForm = static_cast<game::UIViews>(91);
inline constexpr game::UIViews kProbeDialog = static_cast<game::UIViews>(92);
inline constexpr game::UIViews kProbeDialog2 = static_cast<game::UIViews>(93);
inline constexpr game::UIViews kProbeInstant = static_cast<game::UIViews>(94);
inline constexpr game::UIViews kProbeInstantDialog = static_cast<game::UIViews>(95);
inline constexpr const char* kProbeRows =
    "\t91\tProbeForm\t40\tProbeForm\tfalse\tUIForm\t1\t1\ttrue\n"
    "\t92\tProbeDialog\t140\tProbeDialog\tfalse\tDialog\t1\t1\ttrue\n"
    "\t93\tProbeDialog2\t150\tProbeDialog2\tfalse\tDialog\t1\t1\tfalse\n"
    "\t94\tProbeInstant\t10\tProbeInstant\tfalse\tUIForm\t0\t0\tfalse\n"
    "\t95\tProbeInstantDialog\t110\tProbeInstantDialog\tfalse\tDialog\t0\t0\ttrue\n";

class UiGame : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 20;

  UiGame() {
    const char* source = std::getenv("ARENA_SOURCE_DIR");
    std::filesystem::path root = source ? std::filesystem::path(source)
                                        : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::filesystem::path shipped = root / "assets/MainGame";
    std::filesystem::copy(shipped, content(), std::filesystem::copy_options::recursive);
    for (const char* name : {"ProbeForm", "ProbeDialog", "ProbeDialog2", "ProbeInstant", "ProbeInstantDialog"}) {
      folder.Write(std::filesystem::path("content/UI/UIForms") / (std::string(name) + ".json"), kProbePrefab);
    }
    std::ofstream(content() / "DataTable/UITable.txt", std::ios::app) << kProbeRows;
  }

  void SetUp() override { Boot(); }

  void TearDown() override {
    if (framework) {
      framework->Shutdown();
      if (framework->root()) world.Destroy(framework->root());
      world.EndFrame();
      framework.reset();
    }
    game::SoundExtension::ResetPlayTimes();
    game::SoundExtension::SetVibrator(nullptr);
    game::UrlOpener::SetOpener(nullptr);
    engine::World::SetCurrent(nullptr);
  }

  // Lets a test change the screen before the game starts.
  virtual void BeforeBoot() {}

  void Boot() {
    engine::World::SetCurrent(&world);
    world.assets().SetRoot(content());
    world.input().screenSize = {750, 1334};
    BeforeBoot();
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    registry.Register<ProbeForm>("ProbeForm");
    framework::FrameworkOptions options;
    options.soundOutput = std::make_unique<RecordingSoundOutput>(sounds);
    framework = std::make_unique<framework::Framework>(world, registry, std::move(options));
    framework->root()->AddComponent<game::GF>(*framework, game::GF::Options{folder.path() / "save", {}});
    game::SoundExtension::SetVibrator([this](int ms) { vibrations.push_back(ms); });
    game::UrlOpener::SetOpener([this](const std::string& url) { urls.push_back(url); });
    for (int i = 0; i < 1200 && !AtMenu(); ++i) {
      AnswerConsent();
      Frame();
    }
    ASSERT_TRUE(AtMenu()) << "the game reaches the menu on the shipped content";
    Run(0.5f);  // the menu form settles
    sounds.clear();
  }

  // One step of a player's answer to the consent screen while it shows: agree, then play.
  void AnswerConsent() {
    game::PrivacyAndGDPRDialog* consent = game::PrivacyAndGDPRDialog::Instance;
    if (!consent) return;
    engine::ui::Button* button = consent->agreed() ? consent->_BtnPlay.get() : consent->_BtnAgree.get();
    if (button) Tap(button->gameObject());
  }

  bool AtMenu() const { return game::GF::Fsm && game::GF::Fsm->GetCurrentProcedure<game::MenuProcedure>(); }

  void Frame() {
    world.BeginFrame(kDt);
    framework->Update(world.time().deltaTime, world.time().unscaledDeltaTime);
    world.RunUpdate();
    world.RunFixedSteps();
    world.RunTweens();
    world.RunLateUpdate();
    world.EndFrame();
    world.input().NewFrame();
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kDt) Frame();
  }

  std::filesystem::path content() const { return folder.path() / "content"; }

  framework::UIForm* Form(int serialId) const { return game::GF::UI->GetUIForm(serialId); }
  template <class T = ProbeForm>
  T* Logic(int serialId) const {
    framework::UIForm* form = Form(serialId);
    return form ? dynamic_cast<T*>(form->logic()) : nullptr;
  }

  // The screen pixel at the centre of an element (top-left origin, y down), in whichever root
  // canvas it is drawn.
  engine::Vector2 ScreenCentre(const engine::GameObject& element) {
    const engine::RectTransform* rect = element.rectTransform();
    engine::ui::Canvas& root = element.GetComponentInParent<engine::ui::Canvas>()->rootCanvas();
    engine::Rect inCanvas = engine::ui::RectInCanvas(*rect, root);
    engine::Rect own = root.gameObject().rectTransform()->rect();
    engine::Vector2 fromBottomLeft = (inCanvas.center() - own.min()) * root.scaleFactor();
    return {fromBottomLeft.x, world.input().screenSize.y - fromBottomLeft.y};
  }

  // Presses and releases at a screen position, one frame each.
  void Tap(const engine::Vector2& position) {
    world.input().PressPointer(position);
    Frame();
    world.input().ReleasePointer(position);
    Frame();
  }
  void Tap(const engine::GameObject& element) { Tap(ScreenCentre(element)); }

  // Opens a form of the game by its id and lets it finish opening; null when it did not open.
  template <class T>
  T* OpenForm(game::UIViews view, game::ParamMap parms = {}) {
    int serial = game::UIExtension::ShowDialog(view, std::move(parms));
    Run(0.5f);
    return Logic<T>(serial);
  }
  // The form's button with this id, or null.
  static engine::GameObject* ButtonOf(const game::UIFormBase& form, std::string_view id) {
    for (engine::ui::Button* button : form.gameObject().GetComponentsInChildren<engine::ui::Button>(true)) {
      if (button->id == id) return &button->gameObject();
    }
    return nullptr;
  }
  // Taps the form's button with this id where it is drawn; fails the test when there is none.
  void Click(const game::UIFormBase& form, std::string_view id) {
    engine::GameObject* button = ButtonOf(form, id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    Tap(*button);
  }

  void PressBack() {
    world.input().backPressed = true;
    Frame();
  }

  std::size_t Played(std::string_view sound) const {
    return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), sound));
  }

  TempFolder folder;
  LogCapture log;
  engine::World world;
  engine::ComponentRegistry registry;
  std::unique_ptr<framework::Framework> framework;
  std::vector<std::string> sounds;
  std::vector<int> vibrations;
  std::vector<std::string> urls;
};

}  // namespace ui_test
