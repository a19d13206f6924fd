// Prints, for every row of a file of moon states (jd_tdb,moon,... as JUP365's are given), the
// theory alone's state at that instant and the change of its position, then of its velocity,
// with each slow element, for scripts/fit_jup365.py to fit its correction on.
//
//     jovilabe_l12_partials STATES.csv > partials.csv
//     jovilabe_l12_partials --corrected STATES.csv > corrected.csv
//
// With --corrected it prints instead the corrected theory's states (jd_tdb,moon,x,y,z,vx,vy,vz),
// as the forecast computes them, for the script to measure what the correction leaves.

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "events/galilean_moons.hpp"
#include "events/l12_series.hpp"
#include "events/moon_theory.hpp"

namespace {

using jovilabe::events::SlowElements;

constexpr double J2000 = 2451545.0;

// The step of each element's difference quotient: small enough to stay linear, large enough
// to keep its digits (a in AU, the others in radians or dimensionless).
constexpr std::array<double, 6> Steps{1e-9, 1e-7, 1e-7, 1e-7, 1e-7, 1e-7};
constexpr std::array<double SlowElements::*, 6> Elements{&SlowElements::a, &SlowElements::l,
                                                         &SlowElements::k, &SlowElements::h,
                                                         &SlowElements::q, &SlowElements::p};

}  // namespace

int main(int argc, char** argv) {
  const bool corrected = argc == 3 && std::string(argv[1]) == "--corrected";
  if (argc != 2 && !corrected) {
    std::cerr << "usage: jovilabe_l12_partials [--corrected] STATES.csv\n";
    return 2;
  }
  const char* path = argv[argc - 1];
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return 1;
  }
  std::string line;
  std::getline(in, line);  // the header
  if (corrected) {
    std::printf("jd_tdb,moon,x,y,z,vx,vy,vz\n");
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string jd;
      std::string moon;
      if (!std::getline(fields, jd, ',') || !std::getline(fields, moon, ',')) {
        continue;
      }
      const int index = std::stoi(moon) - 1;
      const auto s = jovilabe::events::MoonState(index, std::stod(jd) - J2000,
                                                 jovilabe::events::MoonTheory::L12Jup365);
      std::printf("%s,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g\n", jd.c_str(), index + 1,
                  s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y,
                  s.velocity.z);
    }
    return 0;
  }
  std::printf("jd_tdb,moon,x,y,z,vx,vy,vz");
  for (const char* e : {"a", "l", "k", "h", "q", "p"}) {
    std::printf(",d%s_x,d%s_y,d%s_z", e, e, e);
  }
  for (const char* e : {"a", "l", "k", "h", "q", "p"}) {
    std::printf(",d%s_vx,d%s_vy,d%s_vz", e, e, e);
  }
  std::printf("\n");
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string jd;
    std::string moon;
    if (!std::getline(fields, jd, ',') || !std::getline(fields, moon, ',')) {
      continue;
    }
    const double tt = std::stod(jd) - J2000;
    const int index = std::stoi(moon) - 1;
    const auto& series = jovilabe::events::l12::Moons.at(static_cast<std::size_t>(index));
    const SlowElements slow = jovilabe::events::ComputeSlowPart(series, tt).value;
    const auto state = jovilabe::events::MoonState(index, tt, slow);
    std::printf("%s,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%.17g", jd.c_str(), index + 1,
                state.position.x, state.position.y, state.position.z, state.velocity.x,
                state.velocity.y, state.velocity.z);
    std::array<jovilabe::events::StateVector, 6> change{};
    for (std::size_t e = 0; e < Elements.size(); ++e) {
      SlowElements up = slow;
      SlowElements down = slow;
      up.*Elements.at(e) += Steps.at(e);
      down.*Elements.at(e) -= Steps.at(e);
      const auto u = jovilabe::events::MoonState(index, tt, up);
      const auto d = jovilabe::events::MoonState(index, tt, down);
      change.at(e) = {(0.5 / Steps.at(e)) * (u.position - d.position),
                      (0.5 / Steps.at(e)) * (u.velocity - d.velocity)};
    }
    for (const auto& c : change) {
      std::printf(",%.12g,%.12g,%.12g", c.position.x, c.position.y, c.position.z);
    }
    // The velocity as the program gives it (the elements' Keplerian one): its change with
    // each element, for the fit to hold the velocity at the epochs as well.
    for (const auto& c : change) {
      std::printf(",%.12g,%.12g,%.12g", c.velocity.x, c.velocity.y, c.velocity.z);
    }
    std::printf("\n");
  }
  return 0;
}
