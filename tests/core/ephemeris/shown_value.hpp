#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>

namespace jovilabe {

// Checks that `actual` agrees with a value printed to n decimals, that is
// |actual - shown| <= 0.5 * 10^-n, where n is the number of decimals in the text `shown`.
inline ::testing::AssertionResult MatchesShown(long double actual, const std::string& shown) {
  const std::size_t point = shown.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
  const long double expected = std::strtold(shown.c_str(), nullptr);
  const long double tolerance = 0.5L * std::pow(10.0L, -decimals);
  const long double error = std::fabs(actual - expected);
  if (error <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  std::ostringstream text;
  text << std::setprecision(21) << "actual " << actual << " differs from shown " << shown << " by "
       << error << ", more than " << tolerance;
  return ::testing::AssertionFailure() << text.str();
}

}  // namespace jovilabe
