#include "io/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace jovilabe::io {

std::string FixedText(long double value, int decimals) {
  // to_chars never reads the process's locale: a full stop under every LC_NUMERIC.
  std::array<char, 128> buffer{};
  const long double shown = std::abs(value) < 0.5L * std::pow(10.0L, -decimals) ? 0.0L : value;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), shown,
                                    std::chars_format::fixed, decimals);
  if (result.ec != std::errc{}) {
    return "?";  // only a figure of more than about 120 digits gets here
  }
  return {buffer.data(), result.ptr};
}

std::string FixedText(double value, int decimals) {
  // Exact: every double is a long double.
  return FixedText(static_cast<long double>(value), decimals);
}

std::string ShortText(double value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, 6);
  return {buffer.data(), result.ec == std::errc{} ? result.ptr : buffer.data()};
}

}  // namespace jovilabe::io
