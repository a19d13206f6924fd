// The one text of a number to a fixed count of decimals, shared by the reports.
#include "io/number_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comma_locale.hpp"
#include "io/event_formats.hpp"
#include "io/site_config.hpp"
#include "run_jovilabe.hpp"

namespace jovilabe::io {
namespace {

// A figure that shows as zero has no minus, at every count of decimals; one that does not keeps
// its sign.
TEST(NumberText, NoMinusOnAFigureThatShowsAsZero) {
  struct Case {
    long double value;
    int decimals;
    std::string text;
  };
  const std::vector<Case> cases{
      {0.0L, 2, "0.00"},   {-0.0L, 2, "0.00"},       {-0.004L, 2, "0.00"},    {-0.006L, 2, "-0.01"},
      {0.004L, 2, "0.00"}, {-0.0004L, 3, "0.000"},   {-0.0006L, 3, "-0.001"}, {-0.4L, 0, "0"},
      {-0.6L, 0, "-1"},    {37.5678L, 4, "37.5678"}, {-122.26L, 1, "-122.3"}, {9000.0L, 0, "9000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixedText(c.value, c.decimals), c.text)
        << static_cast<double>(c.value) << " to " << c.decimals;
    EXPECT_EQ(FixedText(static_cast<double>(c.value), c.decimals), c.text)
        << static_cast<double>(c.value) << " to " << c.decimals << ", as a double";
  }
}

// An error bar as people read it: a tenth of a minute and more to one decimal, less to two, and
// never less than 0.01, so that a bar of a second or so does not read as none at all.
TEST(NumberText, ErrorBarsNeverShowAsNone) {
  struct Case {
    double minutes;
    std::string text;
  };
  const std::vector<Case> cases{{0.0, "±0.01 min"},   {0.004, "±0.01 min"}, {0.014, "±0.01 min"},
                                {0.03, "±0.03 min"},  {0.094, "±0.09 min"}, {0.095, "±0.1 min"},
                                {0.26, "±0.3 min"},   {5.84, "±5.8 min"},   {43.6, "±43.6 min"},
                                {220.0, "±220.0 min"}};
  for (const Case& c : cases) {
    EXPECT_EQ(UncertaintyText(c.minutes), c.text) << c.minutes;
  }
}

// The same for scripts: to a hundredth, a bar under half of one to a thousandth and never 0.
TEST(NumberText, ErrorBarsForScriptsNeverZero) {
  struct Case {
    double minutes;
    double value;
  };
  const std::vector<Case> cases{{0.0, 0.001},    {0.0004, 0.001}, {0.0026, 0.003},
                                {0.0049, 0.005}, {0.005, 0.01},   {0.014, 0.01},
                                {0.27, 0.27},    {5.846, 5.85},   {220.0, 220.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(UncertaintyValue(c.minutes), c.value) << c.minutes;
  }
}

// Under a locale that writes a decimal comma (a window's process runs under the user's), every
// figure keeps its full stop: the texts, the calendars and the messages are the command line's
// bytes in every locale.
TEST(NumberText, AFullStopUnderACommaLocale) {
  const std::int64_t present = 1798761600;  // 2027-01-01 UTC
  const std::vector<std::vector<std::string>> commands{
      {"mutual", "--utc", "--from", "2026-12-24 00:00", "--days", "3"},
      {"mutual", "--utc", "--from", "2026-12-24 00:00", "--days", "3", "--format", "ics"},
      {"events", "--utc", "--from", "2027-01-10 00:00", "--days", "2", "--lat", "52.52", "--lon",
       "13.405", "--format", "ics"},
      {"grs", "--utc", "--from", "2027-01-10 00:00", "--days", "2", "--grs-longitude", "70.5",
       "--format", "ics"},
      {"tonight", "--utc", "--lat", "52.52", "--lon", "13.405"},
      {"at", "--utc", "2027-01-10 05:14:54", "--precise"},
  };
  std::vector<std::string> before;
  for (const auto& args : commands) {
    before.push_back(test_support::RunJovilabe(args, present).out);
  }
  const std::string message = ReadSiteNumber("lat", "91").why;
  test_support::CommaDecimalLocale comma;
  if (!comma.active()) {
    GTEST_SKIP() << "no German locale, and localedef could not compile one";
  }
  EXPECT_EQ(FixedText(0.26L, 2), "0.26");
  EXPECT_EQ(FixedText(-122.26, 1), "-122.3");
  EXPECT_EQ(ShortText(70.5), "70.5");
  EXPECT_EQ(ShortText(184), "184");
  EXPECT_EQ(ReadSiteNumber("lat", "91").why, message);
  EXPECT_NE(message.find("-90 to 90"), std::string::npos) << message;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(test_support::RunJovilabe(commands[i], present).out, before[i])
        << commands[i].front();
    EXPECT_NE(before[i].find('.'), std::string::npos) << commands[i].front();
  }
}

}  // namespace
}  // namespace jovilabe::io
