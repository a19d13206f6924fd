#pragma once

#include <cstdint>

namespace jovilabe {

// Largest integer not above a / b, for any b other than 0 (the built-in division truncates
// toward zero instead). a = INT64_MIN with b = -1 has no 64-bit answer and is not allowed.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) noexcept {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace jovilabe
