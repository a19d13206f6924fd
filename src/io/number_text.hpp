#pragma once

#include <string>

namespace jovilabe::io {

// A number with `decimals` digits after the point ("12.35"); a figure that shows as zero has no
// minus ("0.00", never "-0.00").
std::string FixedText(long double value, int decimals);
std::string FixedText(double value, int decimals);

// A number as printf's %g writes it in the C locale ("184", "70.5", "1e+06"), whatever the
// process's locale.
std::string ShortText(double value);

}  // namespace jovilabe::io
