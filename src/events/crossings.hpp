#pragma once

#include <cmath>
#include <functional>
#include <vector>

namespace jovilabe::events {

// A moment where a smooth quantity passes a level.
struct Crossing {
  double utcSeconds;
  bool rising;  // from below the level to above it
};

// A turning point of a smooth quantity.
struct TurningPoint {
  double utcSeconds;
  double value;
  bool maximum;
};

// The turning points of f in first..last (UTC seconds): the sign changes of its rate
// (sampled every `step` seconds, measured over a second each side) refined to a second.
std::vector<TurningPoint> FindTurningPoints(const std::function<double(double)>& f, double first,
                                            double last, double step);

// Every moment in first..last where f passes `level`, in time order, each to a second. f is
// monotonic between its turning points, so each piece between them holds at most one crossing
// and a quantity that barely touches the level between two samples is not missed.
std::vector<Crossing> FindCrossings(const std::function<double(double)>& f, double first,
                                    double last, double level, double step);

// The zero of g between a and b, where g(a) = ga and g(b) = gb differ in sign, to
// `tolerance` (regula falsi, Illinois variant).
template <typename G>
double RefineZero(const G& g, double a, double ga, double b, double gb, double tolerance) {
  int side = 0;
  for (int i = 0; i < 100 && std::abs(b - a) > tolerance; ++i) {
    const double c = ((a * gb) - (b * ga)) / (gb - ga);
    const double gc = g(c);
    if (gc == 0) {
      return c;
    }
    if ((gc > 0) == (gb > 0)) {
      b = c;
      gb = gc;
      if (side == -1) {
        ga /= 2;
      }
      side = -1;
    } else {
      a = c;
      ga = gc;
      if (side == 1) {
        gb /= 2;
      }
      side = 1;
    }
  }
  return ((a * gb) - (b * ga)) / (gb - ga);
}

}  // namespace jovilabe::events
