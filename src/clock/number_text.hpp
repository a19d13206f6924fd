#pragma once

#include <string>
#include <string_view>

namespace jovilabe {

// Fixed-point text of a value with the given number of decimals, as printf's "%.Nf" writes it
// in the C locale, with the full stop replaced by the user's decimal separator.
std::string FixedText(long double value, int decimals, std::string_view decimalPoint = ".");

}  // namespace jovilabe
