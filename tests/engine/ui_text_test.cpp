/*
 * Checks the way from markup to placed glyphs: ParseRichText splits a string into styled runs, and
 * LayoutText breaks those runs into lines and positions them in a rectangle. The parser is tested
 * alone against exact lists of runs. The layout tests feed it real parser output and a real font,
 * and take most expected widths and heights from that font instead of fixed numbers. A few tests
 * cover the font itself: its metrics, a missing file and its distance field glyphs.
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

using Kind = TextRun::Kind;
// The base colour passed to the parser throughout, so a run in white has no colour tag in force.
const Color kWhite = Color::White();
const Color kRed{1, 0, 0, 1};

struct ParseCase {
  const char* name;
  const char* markup;
  // A run lists its kind, text or sprite name, size, colour, boldness and link id. Rows that leave
  // out the id get its default.
  std::vector<TextRun> expected;
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

// The whole vectors are compared, so an extra, missing or needlessly split run fails as well as a
// wrong style. The label size is 40 in all the cases.
TEST_P(RichTextParse, Runs) { EXPECT_EQ(ParseRichText(GetParam().markup, 40, kWhite), GetParam().expected); }

// Percentages count from the label size: 50% of 40 is 20 and 80% is 32. Closing a tag brings back
// the outer style, so z loses the bold but keeps the red. The hex alpha 80 is 128 of 255. A tag
// that is unknown or has a bad value stays in the text as typed, joined with its neighbours into
// one run, while a closing tag without an opening one vanishes.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "Level 3", {{Kind::Text, "Level 3", 40, kWhite, false}}},
        ParseCase{"absoluteSize",
                  "a<size=60>b</size>c",
                  {{Kind::Text, "a", 40, kWhite, false},
                   {Kind::Text, "b", 60, kWhite, false},
                   {Kind::Text, "c", 40, kWhite, false}}},
        ParseCase{"percentOfLabelSize", "<size=50%>x", {{Kind::Text, "x", 20, kWhite, false}}},
        ParseCase{"nestedColorBoldSize",
                  "<color=#FF0000><b>x<size=80%>y</size></b>z</color>w",
                  {{Kind::Text, "x", 40, kRed, true},
                   {Kind::Text, "y", 32, kRed, true},
                   {Kind::Text, "z", 40, kRed, false},
                   {Kind::Text, "w", 40, kWhite, false}}},
        ParseCase{"colorWithAlpha", "<color=#00000080>q", {{Kind::Text, "q", 40, {0, 0, 0, 128.0f / 255}, false}}},
        ParseCase{"spriteBetweenWords",
                  "Get 100<sprite name=USD_1> now",
                  {{Kind::Text, "Get 100", 40, kWhite, false},
                   {Kind::Sprite, "USD_1", 40, kWhite, false},
                   {Kind::Text, " now", 40, kWhite, false}}},
        ParseCase{"quotedSpriteName", "<sprite name=\"Gem\">", {{Kind::Sprite, "Gem", 40, kWhite, false}}},
        ParseCase{"lineBreak",
                  "a\nb",
                  {{Kind::Text, "a", 40, kWhite, false},
                   {Kind::LineBreak, "", 40, kWhite, false},
                   {Kind::Text, "b", 40, kWhite, false}}},
        ParseCase{"unknownTagKept", "<i>x</i>", {{Kind::Text, "<i>x</i>", 40, kWhite, false}}},
        ParseCase{"badValuesKept",
                  "<color=#GG0000><size=big>",
                  {{Kind::Text, "<color=#GG0000><size=big>", 40, kWhite, false}}},
        ParseCase{"unclosedBracket", "1 < 2", {{Kind::Text, "1 < 2", 40, kWhite, false}}},
        ParseCase{"strayClosingTagsIgnored", "</color></size>a", {{Kind::Text, "a", 40, kWhite, false}}},
        // A link's id rides on every run inside it.
        ParseCase{"quotedIdSplitsRuns",
                  "Read <link=\"https://a.b/c\">terms</link>.",
                  {{Kind::Text, "Read ", 40, kWhite, false, ""},
                   {Kind::Text, "terms", 40, kWhite, false, "https://a.b/c"},
                   {Kind::Text, ".", 40, kWhite, false, ""}}},
        ParseCase{"bareIdAndStyleInside",
                  "<link=id7><color=#FF0000>x</color><sprite name=Gem></link>",
                  {{Kind::Text, "x", 40, kRed, false, "id7"}, {Kind::Sprite, "Gem", 40, kWhite, false, "id7"}}},
        ParseCase{"nestedLinksInnerWins",
                  "<link=a>1<link=b>2</link>3</link>",
                  {{Kind::Text, "1", 40, kWhite, false, "a"},
                   {Kind::Text, "2", 40, kWhite, false, "b"},
                   {Kind::Text, "3", 40, kWhite, false, "a"}}},
        ParseCase{"emptyIdKeptAsText", "<link=\"\">x", {{Kind::Text, "<link=\"\">x", 40, kWhite, false, ""}}},
        ParseCase{"strayLinkCloseIgnored", "</link>x", {{Kind::Text, "x", 40, kWhite, false, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = Font::Shared();
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use the
    // font without checking it for null.
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core provides " << Font::kDefaultPath;
  }
  // Measures text on one line: wrapping is off, so the rectangle's width cannot break it.
  float Width(const std::string& text, float size = 40) {
    return LayoutText(ParseRichText(text, size, kWhite), *font, {0, 0, 10000, 100}, TextAnchor::UpperLeft, false)
        .size.x;
  }
  // Lays out at a label size of 40, the same as Width's default, so the results of the two can be
  // compared.
  TextLayout Lay(const std::string& text, const Rect& rect, TextAnchor anchor, bool wrap = true) {
    return LayoutText(ParseRichText(text, 40, kWhite), *font, rect, anchor, wrap);
  }
  // Borrowed from Font::Shared; the fixture does not free it.
  const Font* font = nullptr;
};

TEST_F(TextLayoutTest, FontMetricsScaleWithSize) {
  EXPECT_GT(font->Advance('W', 40), font->Advance('i', 40));
  // Advances scale exactly with the size, with no rounding to whole pixels.
  EXPECT_FLOAT_EQ(font->Advance('W', 80), 2 * font->Advance('W', 40));
  // DejaVu Sans: ascent 0.928 em, descent 0.236 em, no line gap.
  EXPECT_NEAR(font->LineHeight(100), 116.4f, 0.5f);
  // Descent is negative because it lies below the baseline in a space where y points up.
  EXPECT_LT(font->Descent(10), 0);
  EXPECT_TRUE(font->HasGlyph('A'));
}

TEST_F(TextLayoutTest, MissingFontIsNoFont) {
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  // SetUp has already asked for the default font, which must not be handed out for another path.
  EXPECT_EQ(Font::Shared("/nonexistent/font.ttf"), nullptr);
}

// The room is one unit more than the measured text, so float rounding cannot push the last word
// that fits onto the next line.
TEST_F(TextLayoutTest, WrapsAtTheLastSpaceThatFits) {
  float both = Width("aaa bbb");
  float first = Width("aaa");
  TextLayout layout = Lay("aaa bbb ccc", {0, 0, both + 1, 500}, TextAnchor::UpperLeft);
  ASSERT_EQ(layout.lines.size(), 2u);
  // The space at the break does not count towards the line's width.
  EXPECT_NEAR(layout.lines[0].width, both, 1e-3f);
  EXPECT_NEAR(layout.lines[1].width, Width("ccc"), 1e-3f);

  TextLayout narrow = Lay("aaa aaa", {0, 0, first + 1, 500}, TextAnchor::UpperLeft);
  ASSERT_EQ(narrow.lines.size(), 2u);
  ASSERT_EQ(narrow.glyphs.size(), 6u);  // the space the line broke at is not drawn
  // With the space gone, glyph 3 is the first letter of the second line: back at the left edge
  // and, since y points up, at a smaller y.
  EXPECT_EQ(narrow.glyphs[3].codepoint, U'a');
  EXPECT_NEAR(narrow.glyphs[3].origin.x, 0, 1e-4f);
  EXPECT_LT(narrow.glyphs[3].origin.y, narrow.glyphs[0].origin.y);
}

// Eight letters in room for four split inside the word into two lines. With wrapping off, the line
// stays whole and the reported size exceeds the rectangle.
TEST_F(TextLayoutTest, OverlongWordSplitsAndUnwrappedTextOverflows) {
  float w = Width("mmmm");
  EXPECT_EQ(Lay("mmmmmmmm", {0, 0, w + 1, 500}, TextAnchor::UpperLeft).lines.size(), 2u);
  TextLayout overflow = Lay("aaa bbb ccc", {0, 0, 10, 500}, TextAnchor::UpperLeft, false);
  EXPECT_EQ(overflow.lines.size(), 1u);
  EXPECT_GT(overflow.size.x, 10);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAndBlock) {
  // Centred on the origin, so the edges are at -100 and 100 across and at -50 and 50 upwards. A
  // line's y is its bottom edge: 50 - h at the top, -h / 2 in the middle and -50 at the bottom.
  const Rect rect{-100, -50, 200, 100};
  float w = Width("ab");
  float h = font->LineHeight(40);
  struct Case {
    TextAnchor anchor;
    float x, bottom;
  } cases[] = {
      {TextAnchor::UpperLeft, -100, 50 - h},  {TextAnchor::MiddleCenter, -w / 2, -h / 2},
      {TextAnchor::LowerRight, 100 - w, -50}, {TextAnchor::UpperRight, 100 - w, 50 - h},
      {TextAnchor::MiddleLeft, -100, -h / 2}, {TextAnchor::LowerCenter, -w / 2, -50},
  };
  for (const Case& c : cases) {
    TextLayout layout = Lay("ab", rect, c.anchor);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_NEAR(layout.lines[0].x, c.x, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(layout.lines[0].y, c.bottom, 1e-3f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextLayoutTest, ExplicitBreaksAndMixedSizes) {
  // The size tag comes after both breaks, so it must enlarge only the third line.
  TextLayout layout = Lay("a\n\n<size=80>b", {0, 0, 500, 500}, TextAnchor::UpperLeft);
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_NEAR(layout.lines[1].height, font->LineHeight(40), 1e-3f);  // the empty line keeps its size
  EXPECT_NEAR(layout.lines[2].height, font->LineHeight(80), 1e-3f);
  EXPECT_NEAR(layout.size.y, 2 * font->LineHeight(40) + font->LineHeight(80), 1e-3f);
}

TEST_F(TextLayoutTest, SpriteTakesALineHighSquare) {
  TextLayout layout = Lay("x<sprite name=Gem>y", {0, 0, 500, 500}, TextAnchor::UpperLeft);
  ASSERT_EQ(layout.glyphs.size(), 3u);
  const PlacedGlyph& sprite = layout.glyphs[1];
  // Codepoint 0 marks a sprite. Its run index leads back to the run holding the name: x is run 0,
  // the sprite run 1 and y run 2.
  EXPECT_EQ(sprite.codepoint, 0u);
  EXPECT_EQ(sprite.run, 1);
  EXPECT_NEAR(sprite.box.width, font->LineHeight(40), 1e-3f);
  EXPECT_NEAR(sprite.box.height, sprite.box.width, 1e-3f);
  // The next glyph starts right at the square's edge, with no gap added.
  EXPECT_NEAR(layout.glyphs[2].origin.x, sprite.box.x + sprite.box.width, 1e-3f);
}

TEST_F(TextLayoutTest, SdfGlyphsHaveAnOutline) {
  Font::SdfGlyph glyph = font->RenderSdf('O', 32, 4);
  ASSERT_GT(glyph.width * glyph.height, 0);
  // A space has no outline, so its pixel buffer comes back empty.
  EXPECT_TRUE(font->RenderSdf(' ', 32, 4).pixels.empty());
}

}  // namespace
