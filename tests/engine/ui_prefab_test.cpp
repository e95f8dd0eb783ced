/*
 * Writes a dialog as JSON into a test asset folder, instantiates it as a prefab and checks the
 * outcome in two ways. One test reads the values back from the components; the other steps the
 * world so that the dialog is laid out, then presses and releases the pointer on its button. The
 * component registry has to be filled, the asset root set and the file written before a prefab is
 * instantiated, which the fixture's constructor does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset_registry.h"
#include "engine/asset_test_folder.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/prefab_instantiator.h"
#include "engine/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A dialog form as data: a scaled canvas, a column of a title and a button, and a progress bar.
constexpr const char* kDialog = R"({"name": "Dialog", "rect": {},
  "components": [
    {"type": "Canvas", "sortingOrder": 5},
    {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}],
  "children": [
    {"name": "Column", "rect": {"sizeDelta": [600, 400]},
     "components": [{"type": "VerticalLayoutGroup", "padding": {"top": 20, "bottom": 20}, "spacing": 10,
                     "childAlignment": "UpperCenter", "childForceExpandHeight": false}],
     "children": [
       {"name": "Title", "rect": {},
        "components": [{"type": "Text", "text": "<b>Well done!</b>", "fontSize": 48,
                        "alignment": "MiddleCenter", "color": "#FFD700", "raycastTarget": false},
                       {"type": "LayoutElement", "preferredHeight": 80}]},
       {"name": "Claim", "rect": {},
        "components": [{"type": "Image", "sprite": "ButtonGreen", "imageType": "Sliced"},
                       {"type": "Button", "id": "claim", "pressedColor": {"r": 0.5, "g": 0.5, "b": 0.5}},
                       {"type": "LayoutElement", "preferredHeight": 120}]}]},
    {"name": "Progress", "rect": {"sizeDelta": [400, 40], "anchoredPosition": [0, -400]},
     "components": [{"type": "Image", "sprite": "Bar", "imageType": "Filled", "fillMethod": "Horizontal",
                     "fillAmount": 1.5},
                    {"type": "Slider", "maxValue": 10, "value": 4, "fillRect": "@Fill"}],
     "children": [{"name": "Fill", "rect": {}}]}]})";

class UiPrefabTest : public ::testing::Test {
 protected:
  // Runs once all members exist. Registration links the type names in the JSON, such as "Canvas",
  // to component classes.
  UiPrefabTest() {
    RegisterEngineComponents(registry);
    world.assets().SetRoot(folder.root());
    world.input().screenSize = {540, 960};
    // Loaded later as "Assets/MainGame/UI/Dialog": the path gains a prefix and loses the
    // extension.
    folder.Write("UI/Dialog.json", kDialog);
    world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
  }

  arena_test::ErrorCapture errors;
  // Declared before the world, so it is destroyed after it and the asset root stays valid for the
  // world's whole life.
  arena_test::AssetTestFolder folder;
  World world;
  ComponentRegistry registry;
  // Takes references to the world and the registry, so it has to stay declared after both.
  PrefabInstantiator prefabs{world, registry};
};

TEST_F(UiPrefabTest, DataConfiguresTheComponents) {
  GameObject* dialog = prefabs.Instantiate("Assets/MainGame/UI/Dialog", world.activeScene());
  // Stops the test here, as the lines below dereference the dialog. The message is evaluated on
  // failure alone, so the error list may be empty on success.
  ASSERT_NE(dialog, nullptr) << prefabs.lastErrors().lines().front();
  EXPECT_EQ(dialog->GetComponent<Canvas>()->sortingOrder, 5);
  EXPECT_FLOAT_EQ(dialog->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);
  Text* title = dialog->Find("Column/Title")->GetComponent<Text>();
  EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
  // The "#FFD700" of the data: D7 is 215, and with no alpha digits the colour is opaque.
  EXPECT_EQ(title->color, Color(1, 215.0f / 255, 0, 1));
  Button* claim = dialog->Find("Column/Claim")->GetComponent<Button>();
  EXPECT_EQ(claim->id, "claim");
  EXPECT_EQ(dialog->Find("Column/Claim")->GetComponent<Image>()->type, Image::Type::Sliced);
  Image* bar = dialog->Find("Progress")->GetComponent<Image>();
  EXPECT_FLOAT_EQ(bar->visibleFill(), 1);  // 1.5 in the data is drawn as full
  // The group sits on the Column child, and a lookup on the root must not find it there.
  EXPECT_EQ(dialog->GetComponent<VerticalLayoutGroup>(), nullptr);
  EXPECT_FLOAT_EQ(dialog->Find("Column")->GetComponent<VerticalLayoutGroup>()->padding.top, 20);
}

TEST_F(UiPrefabTest, InstantiatedDialogLaysOutAndClicks) {
  GameObject* dialog = prefabs.Instantiate("Assets/MainGame/UI/Dialog", world.activeScene());
  ASSERT_NE(dialog, nullptr) << prefabs.lastErrors().lines().front();
  std::vector<std::string> clicked;
  Button* claim = dialog->Find("Column/Claim")->GetComponent<Button>();
  // Captures local variables by reference, which holds because every step that can fire the click
  // runs inside this test.
  claim->onClick.AddListener([&] { clicked.push_back(claim->id); });
  world.Step(1.0f / 60);  // the canvas fits the screen and lays its tree out late in the frame

  // Height matching on a half-size screen: the canvas is 1080 x 1920 units.
  EXPECT_NEAR(dialog->rectTransform()->rect().height, 1920, 1e-2f);
  RectTransform* button = claim->gameObject().rectTransform();
  // The column does not force its children to expand in height, so the button keeps its preferred
  // 120.
  EXPECT_FLOAT_EQ(button->rect().height, 120);
  EXPECT_FLOAT_EQ(button->rect().width, 600);  // the column expands its children's width
  Slider* slider = dialog->Find("Progress")->GetComponent<Slider>();
  // The "@Fill" reference in the data has to resolve to the child of that name for the slider to
  // move its anchor.
  EXPECT_FLOAT_EQ(dialog->Find("Progress/Fill")->rectTransform()->anchorMax().x, slider->normalizedValue());

  // The button's centre: the column's top (200 above the middle) less padding, title, spacing
  // and half the button: 200 - 20 - 80 - 10 - 60 = 30 units above the middle, 15 pixels.
  Vector2 at{270, 480 - 15};
  world.input().PressPointer(at);
  world.Step(1.0f / 60);
  // Ends the press frame, so that the release arrives in a step of its own.
  world.input().NewFrame();
  world.input().ReleasePointer(at);
  world.Step(1.0f / 60);
  EXPECT_EQ(clicked, std::vector<std::string>{"claim"});
}

}  // namespace
