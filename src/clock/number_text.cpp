#include "clock/number_text.hpp"

#include <array>
#include <charconv>

namespace jovilabe {

std::string FixedText(long double value, int decimals, std::string_view decimalPoint) {
  // to_chars never consults the process locale, so only decimalPoint decides the separator.
  std::array<char, 128> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  std::string_view digits;
  if (result.ec == std::errc{}) {
    digits = std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  } else {
    digits = "?";  // only a value of more than about 120 digits gets here
  }
  std::string text;
  text.reserve(digits.size() + decimalPoint.size());
  for (const char c : digits) {
    if (c == '.') {
      text += decimalPoint;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace jovilabe
