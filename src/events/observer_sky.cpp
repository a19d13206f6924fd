#include "events/observer_sky.hpp"

#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "events/light_time.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {

namespace {

constexpr double UnixEpochJd = 2440587.5;

void PrepareAstrom(double utc1, double utc2, const ObserverSite& site, const ObservingConditions& c,
                   eraASTROM& astrom) noexcept {
  double eo = 0;
  ReadyLeapSecondTable();  // eraApco13 reads the table through eraUtctai
  // Dates outside the leap-second table give a warning status, not a failure: UTC is then
  // taken as it stands, which is all that UT1 = UTC asks.
  eraApco13(utc1, utc2, c.dut1Seconds, site.longitudeDeg / ERFA_DR2D, site.latitudeDeg / ERFA_DR2D,
            site.elevationM, c.poleXRad, c.poleYRad, c.pressureHpa, c.temperatureC, c.humidity,
            c.wavelengthUm, &astrom, &eo);
}

HorizontalPlace PlaceOf(double ra, double dec, eraASTROM& astrom) noexcept {
  double ri = 0;
  double di = 0;
  eraAtciq(ra, dec, 0, 0, 0, 0, &astrom, &ri, &di);
  double aob = 0;
  double zob = 0;
  double hob = 0;
  double dob = 0;
  double rob = 0;
  eraAtioq(ri, di, &astrom, &aob, &zob, &hob, &dob, &rob);
  return {90.0 - (zob * ERFA_DR2D), std::fmod((aob * ERFA_DR2D) + 360.0, 360.0)};
}

// The celestial intermediate pole's X and Y at tt (TT days from J2000.0): IAU 2006 precession
// with the shorter IAU 2000B nutation, good to a milliarcsecond, as the site's sky and the
// site's place off the centre both take it.
void CipXy(double tt, double& x, double& y) noexcept {
  double gamb = 0;
  double phib = 0;
  double psib = 0;
  double epsa = 0;
  eraPfw06(ERFA_DJ00, tt, &gamb, &phib, &psib, &epsa);
  double dpsi = 0;
  double deps = 0;
  eraNut00b(ERFA_DJ00, tt, &dpsi, &deps);
  double npb[3][3];
  eraFw2m(gamb, phib, psib + dpsi, epsa + deps, npb);
  eraBpn2xy(npb, &x, &y);
}

}  // namespace

HorizontalPlace ObservedPlace(double ra, double dec, double utc1, double utc2,
                              const ObserverSite& site, const ObservingConditions& conditions) {
  eraASTROM astrom{};
  PrepareAstrom(utc1, utc2, site, conditions, astrom);
  return PlaceOf(ra, dec, astrom);
}

SiteSky::SiteSky(const ObserverSite& site, double firstUtc, double lastUtc, MoonTheory theory)
    : SiteSky(site,
              std::make_shared<const SlowBodyTrack>(TtFromUtcSeconds(firstUtc) - 1.0,
                                                    TtFromUtcSeconds(lastUtc) + 1.0, theory),
              firstUtc, lastUtc) {}

SiteSky::SiteSky(const ObserverSite& site, std::shared_ptr<const SlowBodyTrack> track,
                 double firstUtc, double lastUtc)
    : site_(site), track_(std::move(track)), firstDay_(std::floor(firstUtc / ERFA_DAYSEC)) {
  const double lastDay = std::floor(lastUtc / ERFA_DAYSEC);
  if (lastDay >= firstDay_) {
    days_.resize(static_cast<std::size_t>(lastDay - firstDay_) + 1);
    for (std::size_t i = 0; i < days_.size(); ++i) {
      PrepareDay(firstDay_ + static_cast<double>(i), days_[i]);
    }
  }
}

void SiteSky::PrepareDay(double day, eraASTROM& astrom) const noexcept {
  // What eraApco13 does, from the states the track already holds and with the shorter
  // nutation series (good to a milliarcsecond), at a twentieth of its cost.
  const double tt = TtFromUtcSeconds(day * ERFA_DAYSEC);
  const StateVector earth = track_->Earth(tt);
  double ebpv[2][3] = {{earth.position.x, earth.position.y, earth.position.z},
                       {earth.velocity.x, earth.velocity.y, earth.velocity.z}};
  const Vec3 helio = earth.position - track_->Sun(tt).position;
  double ehp[3] = {helio.x, helio.y, helio.z};
  double x = 0;
  double y = 0;
  CipXy(tt, x, y);
  const double s = eraS06(ERFA_DJ00, tt, x, y);
  const double theta = eraEra00(UnixEpochJd + day, 0.0);
  eraApco(ERFA_DJ00, tt, ebpv, ehp, x, y, s, theta, site_.longitudeDeg / ERFA_DR2D,
          site_.latitudeDeg / ERFA_DR2D, site_.elevationM, 0, 0, eraSp00(ERFA_DJ00, tt), 0, 0,
          &astrom);
}

HorizontalPlace SiteSky::Observe(const Vec3& direction, double utcSeconds) const noexcept {
  const double day = std::floor(utcSeconds / ERFA_DAYSEC);
  // The day as prepared, or, outside the span, prepared for this moment alone.
  const double index = day - firstDay_;
  eraASTROM astrom{};
  if (index >= 0 && index < static_cast<double>(days_.size())) {
    astrom = days_[static_cast<std::size_t>(index)];
  } else {
    PrepareDay(day, astrom);
  }
  // The Earth's rotation for the moment itself, UT1 taken for UTC.
  eraAper13(UnixEpochJd + day, (utcSeconds / ERFA_DAYSEC) - day, &astrom);
  double ra = 0;
  double dec = 0;
  double v[3] = {direction.x, direction.y, direction.z};
  eraC2s(v, &ra, &dec);
  return PlaceOf(ra, dec, astrom);
}

HorizontalPlace SiteSky::Jupiter(double utcSeconds) const noexcept {
  const double tt = TtFromUtcSeconds(utcSeconds);
  const Vec3 earth = track_->Earth(tt).position;
  const double tau = JupiterLightTime(*track_, earth, tt);
  return Observe(track_->JupiterPosition(tt - tau) - earth, utcSeconds);
}

HorizontalPlace SiteSky::Sun(double utcSeconds) const noexcept {
  const double tt = TtFromUtcSeconds(utcSeconds);
  const Vec3 earth = track_->Earth(tt).position;
  const double tau = Norm(track_->Sun(tt).position - earth) * LightDaysPerAu;
  return Observe(track_->Sun(tt - tau).position - earth, utcSeconds);
}

SiteOffset::SiteOffset(const ObserverSite& site, double firstTt, double lastTt)
    : site_(site), firstDay_(std::floor(firstTt)) {
  const auto days = static_cast<std::size_t>(std::max(0.0, std::floor(lastTt) - firstDay_)) + 1;
  matrices_.resize(days);
  for (std::size_t i = 0; i < days; ++i) {
    const double tt = firstDay_ + static_cast<double>(i) + 0.5;
    double x = 0;
    double y = 0;
    CipXy(tt, x, y);
    double c2i[3][3];
    eraC2ixys(x, y, eraS06(ERFA_DJ00, tt, x, y), c2i);
    for (std::size_t r = 0; r < 3; ++r) {
      for (std::size_t c = 0; c < 3; ++c) {
        matrices_[i].at(r).at(c) = c2i[r][c];
      }
    }
  }
}

StateVector SiteOffset::At(double tt) const noexcept {
  const double index =
      std::clamp(std::floor(tt) - firstDay_, 0.0, static_cast<double>(matrices_.size() - 1));
  const auto& m = matrices_.at(static_cast<std::size_t>(index));
  // The site on the intermediate axes (metres, m/s), then back onto the celestial ones.
  const double utcDays = UtcSecondsFromTt(tt) / ERFA_DAYSEC;
  const double theta = eraEra00(UnixEpochJd, utcDays);
  double pv[2][3];
  eraPvtob(site_.longitudeDeg / ERFA_DR2D, site_.latitudeDeg / ERFA_DR2D, site_.elevationM, 0, 0, 0,
           theta, pv);
  const auto back = [&](const double(&v)[3], double scale) {
    return Vec3{scale * ((m[0][0] * v[0]) + (m[1][0] * v[1]) + (m[2][0] * v[2])),
                scale * ((m[0][1] * v[0]) + (m[1][1] * v[1]) + (m[2][1] * v[2])),
                scale * ((m[0][2] * v[0]) + (m[1][2] * v[1]) + (m[2][2] * v[2]))};
  };
  return {back(pv[0], 1.0 / ERFA_DAU), back(pv[1], ERFA_DAYSEC / ERFA_DAU)};
}

double RoundToTenth(double degrees) noexcept {
  return std::round(degrees * 10.0) / 10.0;
}

bool IsObservable(const SkyAtMoment& sky, const SeeingLimits& limits) noexcept {
  return RoundToTenth(sky.jupiter.altitudeDeg) >= limits.minJupiterAltitudeDeg &&
         RoundToTenth(sky.sunAltitudeDeg) <= limits.maxSunAltitudeDeg;
}

SkyAtMoment SkyAt(const SiteSky& sky, double utcSeconds) noexcept {
  return {sky.Jupiter(utcSeconds), sky.Sun(utcSeconds).altitudeDeg};
}

}  // namespace jovilabe::events
