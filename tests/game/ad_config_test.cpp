/*
 * Feeds one named text at a time to the ad configuration and checks the field it should set and
 * whether a warning is logged. The lookup knows just that one name, so the other fields keep their
 * defaults.
 */
#include "game/ads/ad_config.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "framework/log_capture.h"

namespace {

// One configured text and what it makes of the configuration.
struct ConfiguredCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  const char* key;
  const char* text;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  bool (*check)(const game::AdConfig&);
  bool warns;
};

class AdConfigTest : public ::testing::TestWithParam<ConfiguredCase> {};

TEST_P(AdConfigTest, ReadsTheTextOfItsPrefixedName) {
  LogCapture log;
  // The transparent comparison lets find take the string_view without building a string first.
  std::map<std::string, std::string, std::less<>> texts{{GetParam().key, GetParam().text}};
  game::AdConfig config;
  config.Configure([&texts](std::string_view name) -> std::optional<std::string> {
    auto it = texts.find(name);
    return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
  EXPECT_TRUE(GetParam().check(config));
  // An unreadable text must warn exactly once; a readable or absent one must not warn.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), GetParam().warns ? 1u : 0u);
}

// The cases mark the edges: "TRUE" is accepted in capitals but "yes" is no flag, three colour
// numbers imply an alpha of 1, and an unreadable colour stays white. A name with another prefix is
// not asked for, so it changes nothing and gives no warning.
INSTANTIATE_TEST_SUITE_P(
    Fields, AdConfigTest,
    ::testing::Values(
        ConfiguredCase{"Flag", "ADComponent.m_SkipAd", "TRUE", [](const game::AdConfig& c) { return c.m_SkipAd; },
                       false},
        ConfiguredCase{"Number", "ADComponent.m_LoadingTimeout", "2.5",
                       [](const game::AdConfig& c) { return c.m_LoadingTimeout == 2.5f; }, false},
        ConfiguredCase{"Text", "ADComponent.m_AdKey", "85460dcd",
                       [](const game::AdConfig& c) { return c.m_AdKey == "85460dcd"; }, false},
        ConfiguredCase{"OpaqueColour", "ADComponent.m_BannerBGColor", "0.25,0.5,1",
                       [](const game::AdConfig& c) { return c.m_BannerBGColor == engine::Color(0.25f, 0.5f, 1, 1); },
                       false},
        ConfiguredCase{"ColourWithAlpha", "ADComponent.m_BannerBGColor", "1,0,0,0.5",
                       [](const game::AdConfig& c) { return c.m_BannerBGColor == engine::Color(1, 0, 0, 0.5f); },
                       false},
        ConfiguredCase{"UnreadableColour", "ADComponent.m_BannerBGColor", "red",
                       [](const game::AdConfig& c) { return c.m_BannerBGColor == engine::Color::White(); }, true},
        ConfiguredCase{"UnreadableFlag", "ADComponent.m_ShowLoadingView", "yes",
                       [](const game::AdConfig& c) { return !c.m_ShowLoadingView; }, true},
        ConfiguredCase{"OtherPrefix", "AdNetwork.m_SkipAd", "true", [](const game::AdConfig& c) { return !c.m_SkipAd; },
                       false}),
    [](const ::testing::TestParamInfo<ConfiguredCase>& info) { return std::string(info.param.name); });

}  // namespace
