/*
 * Checks where UI layouts put their children and what sizes fitters and canvas scalers arrive at,
 * by building small element trees in a world and comparing them with numbers worked out by hand.
 * Layout tests set up components, call RebuildLayout on the root element and then read the
 * rectangles back. The fixture's helpers create the elements and turn their rectangles into
 * distances from the parent's top left corner. Linear groups, grids and scalers run from tables of
 * cases, while fitting, settled layouts and repeated rebuilds have tests of their own. The scaler
 * cases go through Canvas::Fit instead of a rebuild.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/text.h"
#include "engine/world.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A child's rectangle measured the way layouts think: from the parent's left and top edges.
struct Placed {
  // Top grows downwards here, while a Rect's y is its bottom edge and grows upwards.
  float left, top, width, height;
};

class UiLayoutTest : public ::testing::Test {
 protected:
  // The GameObject stays with the world, so the returned reference must not outlive the fixture.
  // Names need not be unique: siblings made in a loop share one.
  RectTransform& Element(const char* name, GameObject* parent, Vector2 size) {
    GameObject* go = world.CreateGameObject(name, parent, true);
    go->rectTransform()->SetSizeDelta(size);
    return *go->rectTransform();
  }
  static Placed PlacedIn(const RectTransform& child) {
    Rect parent = child.parentRect();
    Rect own = child.rectInParent();
    // Flips bottom-up to top-down by taking the child's top edge from the parent's top edge. With
    // a parent at y -50 and height 100, a child at y 25 and height 20 gives 50 - 45 = 5.
    return {own.x - parent.x, parent.y + parent.height - (own.y + own.height), own.width, own.height};
  }
  static void ExpectPlaced(const RectTransform& child, const Placed& expected, const std::string& label) {
    Placed got = PlacedIn(child);
    EXPECT_NEAR(got.left, expected.left, 1e-3f) << label;
    EXPECT_NEAR(got.top, expected.top, 1e-3f) << label;
    EXPECT_NEAR(got.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(got.height, expected.height, 1e-3f) << label;
  }
  World world;
};

struct LinearCase {
  // Becomes the last part of the gtest name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* name;
  bool vertical;
  Vector2 parentSize;
  bool controlWidth, controlHeight, expandWidth, expandHeight;
  TextAnchor alignment;
  // One entry per visible child, in creation order; the test indexes it from 0 to 2, so a shorter
  // list would be read past its end.
  std::vector<Placed> expected;
};

class LinearLayoutCases : public UiLayoutTest, public ::testing::WithParamInterface<LinearCase> {};

// Three children asking for 50 along the row (at least 10) and 20 across; each also has its
// own 30 x 30 rectangle for the cases where the group leaves sizes alone.
TEST_P(LinearLayoutCases, ChildRects) {
  const LinearCase& c = GetParam();
  RectTransform& parent = Element("Row", nullptr, c.parentSize);
  // The two branches have different pointer types, so one is cast to the shared base and the other
  // then converts to it.
  LinearLayoutGroup* group =
      c.vertical ? static_cast<LinearLayoutGroup*>(parent.gameObject().AddComponent<VerticalLayoutGroup>())
                 : parent.gameObject().AddComponent<HorizontalLayoutGroup>();
  // With 5 of padding, a 300 wide row has 290 inside. Three children of 50 and two gaps of 10 take
  // 170 of it, so a right-aligned block starts at 300 - 5 - 170 = 125. When expanding, each child
  // gets (290 - 20) / 3 = 90. A 100 wide row has only 70 left for the children, so each shrinks to
  // 70 / 3, still above the minimum of 10.
  group->padding = {5, 5, 5, 5};
  group->spacing = 10;
  group->childControlWidth = c.controlWidth;
  group->childControlHeight = c.controlHeight;
  group->childForceExpandWidth = c.expandWidth;
  group->childForceExpandHeight = c.expandHeight;
  group->childAlignment = c.alignment;
  std::vector<RectTransform*> children;
  for (int i = 0; i < 3; ++i) {
    RectTransform& child = Element("Child", &parent.gameObject(), {30, 30});
    // A column gets the same three numbers with the axes swapped, so 50 is always the wish along
    // the group's direction and 20 the wish across it.
    auto* element = child.gameObject().AddComponent<LayoutElement>();
    (c.vertical ? element->preferredHeight : element->preferredWidth) = 50;
    (c.vertical ? element->minHeight : element->minWidth) = 10;
    (c.vertical ? element->preferredWidth : element->preferredHeight) = 20;
    children.push_back(&child);
  }
  // An inactive child must take neither a slot nor a gap. If it were counted, the expanding row
  // would hand out (290 - 30) / 4 = 65 per child instead of 90.
  Element("Hidden", &parent.gameObject(), {30, 30}).gameObject().SetActive(false);
  RebuildLayout(parent.gameObject());
  for (int i = 0; i < 3; ++i)
    ExpectPlaced(*children[i], c.expected[i], std::string(c.name) + " child " + std::to_string(i));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Groups, LinearLayoutCases,
    ::testing::Values(
        LinearCase{"preferredSizesFromTheLeft", false, {300, 100}, true, true, false, false, TextAnchor::UpperLeft,
                   {{5, 5, 50, 20}, {65, 5, 50, 20}, {125, 5, 50, 20}}},
        LinearCase{"expandShareTheSpareRoom", false, {300, 100}, true, true, true, true, TextAnchor::UpperLeft,
                   {{5, 5, 90, 90}, {105, 5, 90, 90}, {205, 5, 90, 90}}},
        LinearCase{"uncontrolledKeepTheirSizeInWiderSlots", false, {300, 100}, false, false, true, false,
                   TextAnchor::MiddleCenter, {{35, 35, 30, 30}, {135, 35, 30, 30}, {235, 35, 30, 30}}},
        LinearCase{"alignedBlockWhenNothingExpands", false, {300, 100}, true, true, false, false,
                   TextAnchor::MiddleRight, {{125, 40, 50, 20}, {185, 40, 50, 20}, {245, 40, 50, 20}}},
        LinearCase{"squeezedTowardsTheMinimum", false, {100, 100}, true, true, false, false, TextAnchor::UpperLeft,
                   {{5, 5, 70.0f / 3, 20}, {5 + 70.0f / 3 + 10, 5, 70.0f / 3, 20}, {5 + 140.0f / 3 + 20, 5, 70.0f / 3, 20}}},
        LinearCase{"columnFromTheTop", true, {100, 300}, true, true, false, false, TextAnchor::LowerCenter,
                   {{40, 125, 20, 50}, {40, 185, 20, 50}, {40, 245, 20, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct GridCase {
  const char* name;
  GridLayoutGroup::Constraint constraint;
  GridLayoutGroup::Axis startAxis;
  TextAnchor alignment;
  Placed fourth;  // the fourth of five 100 x 50 cells
  // The whole grid's preferred width and height, gaps included.
  Vector2 preferred;
};

class GridLayoutCases : public UiLayoutTest, public ::testing::WithParamInterface<GridCase> {};

// Looks at the fourth cell because its place tells the fill orders apart: it opens the second row
// when three columns fit, but sits in the second column when there are two columns or two rows.
TEST_P(GridLayoutCases, FourthCell) {
  const GridCase& c = GetParam();
  RectTransform& parent = Element("Grid", nullptr, {350, 300});
  auto* grid = parent.gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 10};
  grid->constraint = c.constraint;
  // Set for the flexible cases too, which still expect three columns, so the count must have no
  // effect there.
  grid->constraintCount = 2;
  grid->startAxis = c.startAxis;
  grid->childAlignment = c.alignment;
  std::vector<RectTransform*> cells;
  // The 7 x 7 size must give way to cellSize; it differs from the cell so that an untouched child
  // shows up.
  for (int i = 0; i < 5; ++i) cells.push_back(&Element("Cell", &parent.gameObject(), {7, 7}));
  RebuildLayout(parent.gameObject());
  ExpectPlaced(*cells[3], c.fourth, c.name);
  // Axis 0 is the width and axis 1 the height.
  EXPECT_FLOAT_EQ(ElementSizes(parent.gameObject(), 0).preferred, c.preferred.x) << c.name;
  EXPECT_FLOAT_EQ(ElementSizes(parent.gameObject(), 1).preferred, c.preferred.y) << c.name;
}

using C = GridLayoutGroup::Constraint;
using A = GridLayoutGroup::Axis;
// Three columns need 3 * 100 + 2 * 10 = 320 of the 350 and a fourth would need 430, so five cells
// make two rows, 2 * 50 + 10 = 110 high. Centring moves the block by (350 - 320) / 2 = 15. Two
// fixed columns give three rows, hence 210 x 170. Two rows filled column first put cells 0 and 1
// in the first column, so cell 3 ends the second one at (110, 60).
INSTANTIATE_TEST_SUITE_P(
    Grids, GridLayoutCases,
    ::testing::Values(
        GridCase{"asManyColumnsAsFit", C::Flexible, A::Horizontal, TextAnchor::UpperLeft, {0, 60, 100, 50}, {320, 110}},
        GridCase{"centredBlock", C::Flexible, A::Horizontal, TextAnchor::UpperCenter, {15, 60, 100, 50}, {320, 110}},
        GridCase{
            "twoColumns", C::FixedColumnCount, A::Horizontal, TextAnchor::UpperLeft, {110, 60, 100, 50}, {210, 170}},
        GridCase{"twoRowsColumnFirst",
                 C::FixedRowCount,
                 A::Vertical,
                 TextAnchor::UpperLeft,
                 {110, 60, 100, 50},
                 {320, 110}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers both sources of a preferred size: a group that sums up its children, and a text that
// measures itself.
TEST_F(UiLayoutTest, ContentSizeFitterGrowsWithItsContent) {
  RectTransform& list = Element("List", nullptr, {200, 10});
  auto* column = list.gameObject().AddComponent<VerticalLayoutGroup>();
  column->padding = {0, 0, 8, 12};
  column->spacing = 4;
  list.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // The rows' own height of 10 differs from the preferred 40, so the total of 148 comes out only
  // if the preference is used.
  for (int i = 0; i < 3; ++i)
    Element("Row", &list.gameObject(), {10, 10}).gameObject().AddComponent<LayoutElement>()->preferredHeight = 40;
  RebuildLayout(list.gameObject());
  EXPECT_FLOAT_EQ(list.rect().height, 8 + 12 + 3 * 40 + 2 * 4);
  EXPECT_FLOAT_EQ(list.rect().width, 200);  // the unfitted axis is left alone

  RectTransform& label = Element("Label", nullptr, {10, 10});
  auto* text = label.gameObject().AddComponent<Text>();
  text->text = "Hello";
  text->fontSize = 40;
  auto* fitter = label.gameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RebuildLayout(label.gameObject());
  // The expected size is added up from the font's own advances, so it does not depend on the text
  // component's measuring.
  const Font& font = *Font::Shared();
  float expected = 0;
  for (char c : std::string("Hello")) expected += font.Advance(c, 40);
  EXPECT_NEAR(label.rect().width, expected, 0.5f);  // kerning may shave a little
  EXPECT_NEAR(label.rect().height, font.LineHeight(40), 1e-3f);
}

// A second rebuild with unchanged input must leave the child's version alone, or whatever watches
// that number would see a change after each rebuild. The first rebuild may move the child, so the
// number is read after it.
TEST_F(UiLayoutTest, SettledLayoutWritesNothing) {
  RectTransform& row = Element("Row", nullptr, {300, 100});
  row.gameObject().AddComponent<HorizontalLayoutGroup>();
  RectTransform& child = Element("Child", &row.gameObject(), {30, 30});
  RebuildLayout(row.gameObject());
  unsigned settled = child.version();
  RebuildLayout(row.gameObject());
  EXPECT_EQ(child.version(), settled);
}

// Rebuilds share one pass: nothing looked up in one rebuild may leak into the next, however
// many elements the first one had to remember.
TEST_F(UiLayoutTest, EachRebuildMeasuresAfresh) {
  RectTransform& list = Element("List", nullptr, {200, 10});
  list.gameObject().AddComponent<VerticalLayoutGroup>()->childControlHeight = true;
  list.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<LayoutElement*> rows;
  // Enough rows to make one rebuild remember many elements before the next one starts.
  for (int i = 0; i < 150; ++i) {
    rows.push_back(Element("Row", &list.gameObject(), {10, 10}).gameObject().AddComponent<LayoutElement>());
    rows.back()->preferredHeight = 2;
  }
  RebuildLayout(list.gameObject());
  EXPECT_FLOAT_EQ(list.rect().height, 150 * 2);

  // Three kinds of change, each of which a size remembered from the first rebuild would hide: a
  // new value, a disabled component and an inactive object.
  rows[0]->preferredHeight = 30;
  rows[1]->SetEnabled(false);  // falls back to its own graphics: none, so no height
  rows[2]->gameObject().SetActive(false);
  RebuildLayout(list.gameObject());
  EXPECT_FLOAT_EQ(list.rect().height, 30 + 0 + 147 * 2);
  // The first row is now 30 high, the second 0 and the third is skipped, so the fourth starts at
  // 30. The [0] only dereferences the pointer.
  ExpectPlaced(rows[3]->gameObject().rectTransform()[0], {0, 30, 200, 2}, "the row after the changed ones");
}

struct ScalerCase {
  const char* name;
  CanvasScaler::ScaleMode mode;
  Vector2 screen;
  // Blends the two screen ratios: 0 follows the width, 1 the height.
  float match;
  float scale;
};

class CanvasScalerCases : public UiLayoutTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScalerCases, ScaleAndCanvasSize) {
  const ScalerCase& c = GetParam();
  GameObject* root = world.CreateGameObject("Canvas", nullptr, true);
  auto* canvas = root->AddComponent<Canvas>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = c.mode;
  // Only the constant mode may use this factor; the screen size cases expect scales that leave it
  // out.
  scaler->scaleFactor = 2;
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = c.match;
  canvas->Fit(c.screen);
  EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.name;
  // The canvas measures the screen in its own units: 540 pixels at a scale of 0.5 make it 1080
  // wide.
  EXPECT_NEAR(root->rectTransform()->rect().width, c.screen.x / c.scale, 1e-2f) << c.name;
  EXPECT_NEAR(root->rectTransform()->rect().height, c.screen.y / c.scale, 1e-2f) << c.name;
}

// A 1080 square against 1080 x 1920 has a width ratio of 1 and a height ratio of 0.5625. Halfway
// is their geometric mean, the square root of 0.5625 = 0.75, and not the plain average of 0.78125.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerCases,
    ::testing::Values(
        ScalerCase{"halfSizePhone", CanvasScaler::ScaleMode::ScaleWithScreenSize, {540, 960}, 0, 0.5f},
        ScalerCase{"squareMatchingWidth", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1080}, 0, 1},
        ScalerCase{"squareMatchingHeight", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1080}, 1, 0.5625f},
        ScalerCase{"squareHalfway", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1080, 1080}, 0.5f, 0.75f},
        ScalerCase{
            "tallPhoneMatchingWidth", CanvasScaler::ScaleMode::ScaleWithScreenSize, {1170, 2532}, 0, 1170.0f / 1080},
        ScalerCase{"constantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize, {800, 600}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
