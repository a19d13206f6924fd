#include "ephemeris/nearest_whole.hpp"

#include <gtest/gtest.h>

namespace jovilabe {
namespace {

// Every floating type the fast floor may be built with: long double takes the add/subtract
// trick where its significand has 64 bits and std::nearbyint elsewhere; double and float
// (other significands) must never take the trick, which would round them to multiples of
// 2^11 and 2^40.
template <typename T>
class NearestWholeTest : public ::testing::Test {};
using FloatingTypes = ::testing::Types<long double, double, float>;
TYPED_TEST_SUITE(NearestWholeTest, FloatingTypes);

TYPED_TEST(NearestWholeTest, RoundsToTheNearestWholeNumberTiesToEven) {
  using T = TypeParam;
  const struct {
    T x;
    T nearest;
  } cases[] = {
      {T(0.0), T(0.0)},
      {T(0.25), T(0.0)},
      {T(0.5), T(0.0)},
      {T(0.75), T(1.0)},
      {T(1.5), T(2.0)},
      {T(2.5), T(2.0)},
      {T(2.7), T(3.0)},
      {T(-2.7), T(-3.0)},
      {T(-2.5), T(-2.0)},
      {T(-0.4), T(0.0)},
      {T(359.96), T(360.0)},
      {T(-1048576.75), T(-1048577.0)},
      {T(1048576.25), T(1048576.0)},
      {T(8388607.5), T(8388608.0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestWhole(c.x), c.nearest) << static_cast<long double>(c.x);
  }
}

TEST(NearestWholeLongDoubleTest, ExactUpTo2To62) {
  // Large whole numbers stay as they are, and halves beyond the reach of double still round.
  const long double big = 0x1p62L;
  EXPECT_EQ(NearestWhole(big), big);
  EXPECT_EQ(NearestWhole(-big), -big);
  EXPECT_EQ(NearestWhole(0x1p52L + 0.5L), 0x1p52L);
  EXPECT_EQ(NearestWhole(0x1p52L + 1.5L), 0x1p52L + 2.0L);
  EXPECT_EQ(NearestWhole(-(0x1p60L + 0.75L)), -(0x1p60L + 1.0L));
}

}  // namespace
}  // namespace jovilabe
