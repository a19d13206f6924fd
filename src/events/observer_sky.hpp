#pragma once

#include <erfa.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "events/solar_system.hpp"

namespace jovilabe::events {

// An observer's place on the Earth (WGS84).
struct ObserverSite {
  double latitudeDeg = 0;   // north positive, -90 to 90
  double longitudeDeg = 0;  // east positive, -180 to 180
  double elevationM = 0;    // above the ellipsoid, metres
};

// Where a body stands in the observer's sky.
struct HorizontalPlace {
  double altitudeDeg = 0;  // above the horizon
  double azimuthDeg = 0;   // from the north through the east, 0 to 360
};

// What ERFA's observed place takes beyond the site: the Earth's orientation and the air.
// The defaults take UT1 for UTC, no polar motion and no refraction (pressure 0).
struct ObservingConditions {
  double dut1Seconds = 0;  // UT1 - UTC
  double poleXRad = 0;     // polar motion
  double poleYRad = 0;
  double pressureHpa = 0;  // 0: no refraction
  double temperatureC = 0;
  double humidity = 0;  // 0 to 1
  double wavelengthUm = 0.55;
};

// The observed place of an ICRS astrometric direction (ra, dec in radians, no proper motion,
// at infinity) at a UTC moment given as a two-part Julian date, by ERFA's transformation
// (eraApco13, eraAtciq, eraAtioq: light deflection, aberration, precession-nutation, Earth
// rotation, diurnal aberration and, when pressure is given, refraction).
HorizontalPlace ObservedPlace(double ra, double dec, double utc1, double utc2,
                              const ObserverSite& site, const ObservingConditions& conditions = {});

// Jupiter's and the Sun's places in the sky of one site over a span of UTC moments, taken as
// the Earth sees them (light time included), without refraction. The slowly changing part of
// the transformation is computed once per UTC day of the span, when the sky is built, and only
// the Earth's rotation for each moment: over a day the rest moves by less than an arcsecond.
// Nothing changes once it is built, so one sky serves every listing of a request, on any
// thread.
class SiteSky {
 public:
  // Covers firstUtc..lastUtc (seconds since 1970) on a track of its own with a day's margin
  // each side.
  SiteSky(const ObserverSite& site, double firstUtc, double lastUtc,
          MoonTheory theory = DefaultMoonTheory);
  // The same on a track already built, which must cover the span with that margin.
  SiteSky(const ObserverSite& site, std::shared_ptr<const SlowBodyTrack> track, double firstUtc,
          double lastUtc);

  [[nodiscard]] HorizontalPlace Jupiter(double utcSeconds) const noexcept;
  [[nodiscard]] HorizontalPlace Sun(double utcSeconds) const noexcept;
  [[nodiscard]] const ObserverSite& Site() const noexcept { return site_; }
  [[nodiscard]] const SlowBodyTrack& Track() const noexcept { return *track_; }

 private:
  [[nodiscard]] HorizontalPlace Observe(const Vec3& direction, double utcSeconds) const noexcept;
  void PrepareDay(double day, eraASTROM& astrom) const noexcept;

  ObserverSite site_;
  std::shared_ptr<const SlowBodyTrack> track_;
  double firstDay_ = 0;          // the first UTC day prepared, days since 1970
  std::vector<eraASTROM> days_;  // firstDay_, the day after, ...
};

// The site's place and velocity off the Earth's centre (AU and AU/day, GCRS axes: the ICRF's
// to within milliarcseconds) over a span of TT days, for seeing the moons from the site
// rather than from the centre. The celestial-to-intermediate matrix (IAU 2006/2000B, as
// SiteSky takes it) is computed once per day of the span and the Earth's rotation for each
// moment, UT1 taken for UTC and no polar motion: the site comes out within some ten metres.
// Nothing changes once it is built.
class SiteOffset {
 public:
  SiteOffset(const ObserverSite& site, double firstTt, double lastTt);
  // At tt (days from J2000.0); outside the span, with the matrix of its nearer end.
  [[nodiscard]] StateVector At(double tt) const noexcept;

 private:
  ObserverSite site_;
  double firstDay_ = 0;
  std::vector<std::array<std::array<double, 3>, 3>> matrices_;  // each day's, from firstDay_
};

// What an observer at the site has of an event: Jupiter's place and the Sun's altitude.
struct SkyAtMoment {
  HorizontalPlace jupiter;
  double sunAltitudeDeg = 0;
};

// When an event counts as seeable: Jupiter at least this high and the Sun at most this high.
struct SeeingLimits {
  double minJupiterAltitudeDeg = 5.0;
  double maxSunAltitudeDeg = -6.0;  // civil twilight
};

// Altitudes to a tenth of a degree, as they are shown and judged.
double RoundToTenth(double degrees) noexcept;

// Whether Jupiter stands high enough and the Sun low enough, judged on the altitudes as shown
// (to a tenth of a degree), so that an event shown at the limit counts.
bool IsObservable(const SkyAtMoment& sky, const SeeingLimits& limits) noexcept;

SkyAtMoment SkyAt(const SiteSky& sky, double utcSeconds) noexcept;

}  // namespace jovilabe::events
