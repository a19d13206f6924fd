#pragma once

#include "clock/time_scales.hpp"

namespace jovilabe {

// The day numbers of the two worked moments, as the clock gives them: 2010-06-29 17:17 local
// time at a Bias of -540 minutes (3831.8459027777...) and 1990-01-01 00:00 at a Bias of 0
// (-3652.4992361111...). Their published digits come from these exact values, not from the
// day numbers rounded to nine decimals.
inline long double WorkedMoment1() {
  return ComputeTimeScales(2010, 6, 29, 17, 17, 0, -540).d;
}
inline long double WorkedMoment2() {
  return ComputeTimeScales(1990, 1, 1, 0, 0, 0, 0).d;
}

}  // namespace jovilabe
