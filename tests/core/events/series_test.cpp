// The compiled series against the data they were generated from, and the conversion of the
// elements to a position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>

#include "events/event_search.hpp"
#include "events/galilean_moons.hpp"
#include "events/jupiter_figure.hpp"
#include "events/l12_series.hpp"
#include "events/solar_system.hpp"

namespace jovilabe::events {
namespace {

nlohmann::json LoadSeries() {
  std::ifstream file(JOVILABE_SERIES_JSON);
  return nlohmann::json::parse(file);
}

void ExpectSameTerms(const nlohmann::json& terms, std::span<const SeriesTerm> compiled,
                     const std::string& what) {
  ASSERT_EQ(terms.size(), compiled.size()) << what;
  for (std::size_t i = 0; i < compiled.size(); ++i) {
    // Bit for bit: the generator writes round-trip representations.
    EXPECT_EQ(terms[i][0].get<double>(), compiled[i].amplitude) << what << " term " << i;
    EXPECT_EQ(terms[i][1].get<double>(), compiled[i].phase) << what << " term " << i;
    EXPECT_EQ(terms[i][2].get<double>(), compiled[i].frequency) << what << " term " << i;
  }
}

TEST(Series, CompiledTableIsTheData) {
  const nlohmann::json data = LoadSeries();
  ASSERT_EQ(data["moons"].size(), l12::Moons.size());
  for (std::size_t m = 0; m < l12::Moons.size(); ++m) {
    const nlohmann::json& moon = data["moons"][m];
    const MoonSeries& series = l12::Moons[m];
    const std::string name = moon["name"];
    EXPECT_EQ(moon["mu"].get<double>(), series.mu) << name;
    EXPECT_EQ(moon["al"][0].get<double>(), series.l0) << name;
    EXPECT_EQ(moon["al"][1].get<double>(), series.l1) << name;
    ExpectSameTerms(moon["a"], series.a, name + " a");
    ExpectSameTerms(moon["l"], series.l, name + " l");
    ExpectSameTerms(moon["z"], series.z, name + " z");
    ExpectSameTerms(moon["zeta"], series.zeta, name + " zeta");
  }
  const nlohmann::json& rotation = data["rotation_jupiter_to_eqj"];
  for (std::size_t i = 0; i < 3; ++i) {
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(rotation[i][j].get<double>(), l12::RotationToEqj[i][j]) << i << "," << j;
    }
  }
}

// The moons orbit in Jupiter's equator, so the theory's third axis must be Jupiter's pole:
// the rotation's third row, which is why a vector turns with the transpose.
TEST(Series, RotationThirdRowIsJupitersPole) {
  const Vec3 pole = JupiterPole(0.0);
  const auto& row = l12::RotationToEqj[2];
  const double cosAngle = (row[0] * pole.x) + (row[1] * pole.y) + (row[2] * pole.z);
  EXPECT_GT(cosAngle, std::cos(0.05 * std::numbers::pi / 180.0));

  // And the orbits' planes follow: Io's angular momentum lies along the pole.
  const StateVector io = MoonState(0, 0.0);
  const Vec3 h = Cross(io.position, io.velocity);
  EXPECT_GT(Dot(h, pole) / Norm(h), std::cos(0.1 * std::numbers::pi / 180.0));
}

TEST(Kepler, EccentricLongitudeSolvesTheEquation) {
  // Eccentricities from circular to well beyond any of the moons' (Callisto's is 0.007).
  for (const double e : {0.0, 1e-6, 0.0041, 0.0094, 0.1, 0.3}) {
    for (const double varpi : {0.0, 1.0, 2.5, 4.0, 5.9}) {
      const double k = e * std::cos(varpi);
      const double h = e * std::sin(varpi);
      for (int i = 0; i < 64; ++i) {
        const double lambda = (2.0 * std::numbers::pi * i / 64.0) - 3.0;
        const double f = SolveEccentricLongitude(lambda, k, h);
        const double residual = std::remainder(f - (k * std::sin(f)) + (h * std::cos(f)) - lambda,
                                               2.0 * std::numbers::pi);
        EXPECT_LE(std::abs(residual), 4e-15)
            << "e " << e << " varpi " << varpi << " lambda " << lambda;
      }
    }
  }
}

TEST(Kepler, StateIsAKeplerOrbit) {
  // Energy and the radius's extremes of a slightly eccentric, inclined orbit.
  const double mu = l12::Moons[0].mu;
  const EquinoctialElements elements{0.0028, 1.2, 0.004, -0.002, 0.01, 0.005};
  const StateVector s = ElementsToState(elements, mu);
  const double r = Norm(s.position);
  const double v2 = Dot(s.velocity, s.velocity);
  // vis-viva: v^2 = mu (2/r - 1/a)
  EXPECT_NEAR(v2, mu * ((2.0 / r) - (1.0 / elements.a)), 1e-12 * v2);
  const double e = std::hypot(elements.k, elements.h);
  EXPECT_GE(r, elements.a * (1.0 - e) * (1.0 - 1e-12));
  EXPECT_LE(r, elements.a * (1.0 + e) * (1.0 + 1e-12));
}

TEST(Moons, DistancesAndPeriods) {
  // Semi-major axes (km) and sidereal periods (days) as the moons are known to have them.
  struct Known {
    double km;
    double days;
  };
  constexpr std::array<Known, 4> Moons{
      {{421'800, 1.769}, {671'100, 3.551}, {1'070'400, 7.155}, {1'882'700, 16.689}}};
  for (std::size_t m = 0; m < Moons.size(); ++m) {
    const int moon = static_cast<int>(m);
    const StateVector s = MoonState(moon, 5844.0);
    const double km = Norm(s.position) * KmPerAu;
    EXPECT_NEAR(km, Moons[m].km, 0.012 * Moons[m].km) << m;
    EXPECT_NEAR(OrbitalPeriodDays(moon), Moons[m].days, 0.005) << m;
  }
}

TEST(SlowBodies, TrackFollowsErfaBetweenItsNodes) {
  const SlowBodyTrack track(5000.0, 5400.0);
  double earth = 0;
  double jupiter = 0;
  double sun = 0;
  for (double tt = 5001.0; tt < 5399.0; tt += 0.0737) {
    const SlowBodies direct = ComputeSlowBodies(tt);
    earth = std::max(earth, Norm(track.Earth(tt).position - direct.earth.position));
    jupiter = std::max(jupiter, Norm(track.Jupiter(tt).position - direct.jupiter.position));
    sun = std::max(sun, Norm(track.Sun(tt).position - direct.sun.position));
  }
  EXPECT_LT(earth * KmPerAu, 30.0);
  EXPECT_LT(jupiter * KmPerAu, 0.1);
  EXPECT_LT(sun * KmPerAu, 0.1);
}

}  // namespace
}  // namespace jovilabe::events
