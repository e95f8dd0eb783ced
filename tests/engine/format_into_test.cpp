// FormatInto rewrites a text the caller keeps (a countdown, a queue count): it must give what
// Format gives, replace what the text held before, and view text arguments only for the call.

#include <gtest/gtest.h>

#include <string>

#include "engine/format.h"

namespace {

TEST(FormatIntoTest, ReplacesTheTextWithWhatFormatGives) {
  struct Case {
    const char* pattern;
    double number;
    const char* word;
    const char* expected;
  };
  const Case cases[] = {
      {"{0:N1}s", 12.26, "", "12.3s"},
      {"{0:N0} {1}", 1234567, "coins", "1,234,567 coins"},
      {"{0:F2}", -0.001, "", "0.00"},
      {"<size={0}><sprite name={1}></size>", 12, "HomelessCharacter",
       "<size=12><sprite name=HomelessCharacter></size>"},
      {"{{{0}}} {2}", 1.5, "", "{1.5} {2}"},
  };
  std::string kept = "a longer text that was shown before this one";
  for (const Case& c : cases) {
    engine::FormatInto(kept, c.pattern, c.number, std::string(c.word));
    EXPECT_EQ(kept, c.expected) << c.pattern;
    EXPECT_EQ(kept, engine::Format(c.pattern, c.number, std::string(c.word))) << c.pattern;
  }
}

}  // namespace
