// Every fuzz target's seeds and every input a fuzzer once found a fault with, replayed through
// the target's own entry in the ordinary build, so the normal and the sanitizer passes check the
// readers against them without clang. A fault comes back as a crash or a sanitizer report that
// ends the test program; a hang as the test's timeout.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/content_root.h"
#include "fuzz/fuzz_targets.h"

namespace {

using arena_fuzz::FuzzTarget;

class FuzzReplayTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplayTest, TheShippedContentGivesSeedsAndEachIsReadInFull) {
  const FuzzTarget& target = GetParam();
  const std::vector<arena_fuzz::Seed> seeds = target.seeds();
  // Without seeds the fuzzer starts from nothing and rarely gets past the first brace: the
  // content it looks for has moved.
  ASSERT_FALSE(seeds.empty()) << target.name;
  for (const arena_fuzz::Seed& seed : seeds) {
    SCOPED_TRACE(seed.name);
    target.read(seed.bytes);
  }
}

TEST_P(FuzzReplayTest, EveryKeptFindingIsReadWithoutAFault) {
  const FuzzTarget& target = GetParam();
  const std::filesystem::path folder = arena_fuzz::SourceRoot() / "fuzz" / "regressions" / target.name;
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no finding kept for " << target.name;
  for (const arena_fuzz::Seed& finding : arena_fuzz::FileSeeds(folder, "")) {
    SCOPED_TRACE(finding.name);
    target.read(finding.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplayTest, ::testing::ValuesIn(arena_fuzz::kFuzzTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

}  // namespace
