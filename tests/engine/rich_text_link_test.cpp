/*
 * Lays out one line of rich text with two link tags and checks which link id lies under a point.
 * Parsing gives the runs, layout places their glyphs, and LinkAt takes both results together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

using namespace engine;
using namespace engine::ui;

namespace {

const Color kWhite = Color::White();

class LinkHitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Shared();
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core provides " << Font::kDefaultPath;
    runs = ParseRichText("Read <link=\"t\">terms</link> and <link=\"p\">privacy</link>", 40, kWhite);
    layout = LayoutText(runs, *font, {0, 0, 2000, 100}, TextAnchor::UpperLeft, false);
  }
  // The centre of the glyph'th glyph of the layout.
  Vector2 Centre(std::size_t glyph) const { return layout.glyphs.at(glyph).box.center(); }

  const Font* font = nullptr;
  std::vector<TextRun> runs;
  TextLayout layout;
};

// Glyph numbers count the visible text "Read terms and privacy" from 0, with spaces counted and
// tags left out: "terms" covers 5 to 9 and "privacy" starts at 15.
TEST_F(LinkHitTest, APointOnALinkedWordGivesItsId) {
  EXPECT_EQ(LinkAt(layout, runs, Centre(5)), "t");   // the "t" of "terms"
  EXPECT_EQ(LinkAt(layout, runs, Centre(9)), "t");   // its "s"
  EXPECT_EQ(LinkAt(layout, runs, Centre(15)), "p");  // the "p" of "privacy"
}

TEST_F(LinkHitTest, PlainTextAndEmptySpaceGiveNothing) {
  EXPECT_EQ(LinkAt(layout, runs, Centre(0)), "");   // "R"
  EXPECT_EQ(LinkAt(layout, runs, Centre(11)), "");  // "a" of "and"
  EXPECT_EQ(LinkAt(layout, runs, {1900, 50}), "");
  EXPECT_EQ(LinkAt(layout, runs, {Centre(5).x, -500}), "");
}

}  // namespace
