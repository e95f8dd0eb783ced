// The game writes and reads its numbers and dates one way on every phone ("1.5K", "18/12/2026"),
// whatever language the phone is set to. These run under a German-style locale, where the
// process's own formatting would write "1,50" for one and a half.

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <locale>
#include <string>

#include "engine/format.h"
#include "framework/temp_folder.h"
#include "framework/text_values.h"
#include "game/util/exit_time_text.h"
#include "game/util/parse_float.h"
#include "game/util/valuer.h"

namespace {

// Decimal comma, dots between thousands: what a German phone's C++ streams would write.
class GermanPunctuation : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

constexpr const char* kGermanNames[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};

bool UseGermanCLocale() {
  for (const char* name : kGermanNames) {
    if (std::setlocale(LC_ALL, name)) return true;
  }
  return false;
}

// The C library's locale is German too where the machine can give one: installed, or compiled
// here from the locale sources into a folder of the test's own (LOCPATH points there).
class GermanLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedCLocale_ = std::setlocale(LC_ALL, nullptr);
    savedGlobal_ = std::locale::global(std::locale(std::locale::classic(), new GermanPunctuation));
    cGerman_ = UseGermanCLocale() || CompileGermanLocale();
    if (cGerman_) {
      ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the C library now writes a decimal comma";
    } else {
      std::cout << "No German C locale on this machine: only the C++ locale is German.\n";
    }
  }
  void TearDown() override {
    std::setlocale(LC_ALL, savedCLocale_.c_str());
    std::locale::global(savedGlobal_);
    if (setLocPath_) unsetenv("LOCPATH");
  }

  bool CompileGermanLocale() {
    if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return false;
    const std::string target = (folder_.path() / "de_DE.UTF-8").string();
    const std::string command = "localedef -i de_DE -f UTF-8 '" + target + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(target)) return false;
    setenv("LOCPATH", folder_.path().c_str(), 1);
    setLocPath_ = true;
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }

 private:
  std::string savedCLocale_;
  std::locale savedGlobal_;
  TempFolder folder_;
  bool cGerman_ = false;
  bool setLocPath_ = false;
};

TEST_F(GermanLocaleTest, MoneyTextsKeepThePointAndTheirShortForm) {
  struct Case {
    int amount;
    const char* text;
  };
  const Case cases[] = {{1500, "1.5K"},     {4450, "4.45K"}, {123456789, "123.5M"},
                        {1234567, "1.23M"}, {999, "999"},    {-5000, "-5,000"}};
  for (const Case& c : cases) EXPECT_EQ(game::Valuer::ToCoins(c.amount), c.text) << c.amount;
}

TEST_F(GermanLocaleTest, FormattedNumbersKeepThePointAndCommasBetweenThousands) {
  struct Case {
    std::string written;
    const char* text;
  };
  const Case cases[] = {
      {engine::Format("{0:F1}", 2.26), "2.3"},
      {engine::Format("{0:F2}", 0.5f), "0.50"},
      {engine::Format("{0:N2}", 1234567.891), "1,234,567.89"},
      {engine::Format("{0:N0}", 1500), "1,500"},
      {engine::Format("{0}", 1.5), "1.5"},
      {engine::Format("{0:F1}", -0.04), "0.0"},
      {engine::FloatToString(0.1), "0.1"},
      {framework::FloatToText(2.5f), "2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.text);
}

TEST_F(GermanLocaleTest, NumbersAndExitTimesReadBackAsWritten) {
  EXPECT_FLOAT_EQ(game::Valuer::ParseFloat("1.5"), 1.5f);
  EXPECT_FLOAT_EQ(game::Valuer::ParseFloat("1,5", -1), -1) << "a comma is not the decimal point";
  const auto at = std::chrono::sys_days(std::chrono::year(2026) / 12 / 18) + std::chrono::hours(7) +
                  std::chrono::minutes(5) + std::chrono::seconds(9);
  const std::string written = game::ExitTimeText::Format(at);
  EXPECT_EQ(written, "18/12/2026 07:05:09");
  EXPECT_EQ(game::ExitTimeText::Parse(written), at);
}

}  // namespace
