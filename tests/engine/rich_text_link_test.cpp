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
const Color kWhite = Color::White();
const Color kRed{1, 0, 0, 1};

struct LinkCase {
  const char* name;
  const char* markup;
  std::vector<TextRun> expected;
};

class RichTextLinkParse : public ::testing::TestWithParam<LinkCase> {};

TEST_P(RichTextLinkParse, Runs) { EXPECT_EQ(ParseRichText(GetParam().markup, 40, kWhite), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextLinkParse,
    ::testing::Values(
        LinkCase{"quotedIdSplitsRuns",
                 "Read <link=\"https://a.b/c\">terms</link>.",
                 {{Kind::Text, "Read ", 40, kWhite, false, ""},
                  {Kind::Text, "terms", 40, kWhite, false, "https://a.b/c"},
                  {Kind::Text, ".", 40, kWhite, false, ""}}},
        LinkCase{"bareIdAndStyleInside",
                 "<link=id7><color=#FF0000>x</color><sprite name=Gem></link>",
                 {{Kind::Text, "x", 40, kRed, false, "id7"}, {Kind::Sprite, "Gem", 40, kWhite, false, "id7"}}},
        LinkCase{"nestedLinksInnerWins",
                 "<link=a>1<link=b>2</link>3</link>",
                 {{Kind::Text, "1", 40, kWhite, false, "a"},
                  {Kind::Text, "2", 40, kWhite, false, "b"},
                  {Kind::Text, "3", 40, kWhite, false, "a"}}},
        LinkCase{"emptyIdKeptAsText", "<link=\"\">x", {{Kind::Text, "<link=\"\">x", 40, kWhite, false, ""}}},
        LinkCase{"strayCloseIgnored", "</link>x", {{Kind::Text, "x", 40, kWhite, false, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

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
