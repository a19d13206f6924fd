#pragma once

#include <vector>

#include "events/event_geometry.hpp"
#include "events/satellite_events.hpp"

namespace jovilabe::events {

// The definitions the contacts follow. The defaults are those of the published tables of the
// moons' phenomena (see docs/computing.md): the moon's centre against the cylinder of Jupiter's
// geometric shadow, and a transit or a shadow transit counted on the part of the disk that is
// both sunlit and in view from the Earth.
struct EventModel {
  ShadowModel shadow = ShadowModel::Cylinder;
  bool seenAndLitDisk = true;  // false: on the whole geometric disk
};

// An event as the search finds it, before it is dated in UTC and given its error bar.
struct FoundEvent {
  int moon;  // 1 to 4
  EventKind kind;
  double tt;                  // days from J2000.0, TT
  double speedKmPerMin;       // how fast the moon's centre (or its shadow) crosses the limb, km/min
  double curvatureKmPerMin2;  // d2(distance)/dt2 at the closest approach of this passage,
                              // km/min^2 (how fast a grazing passage turns)
  double depthKm;             // how far inside the limb the closest approach lies, km
  double skySpeedKmPerMin;    // how fast the moon's centre moves across the line of sight (or
                              // of sunlight) then, km/min: speedKmPerMin over it is the cosine
                              // of the angle between its path and the limb's normal
  bool visible = true;        // whether the moon can be seen then (see IsVisible)
};

// Every contact of moon 0..3 with Jupiter's limb and shadow between first and last (days
// from J2000.0, TT), in time order. The track must cover first..last with a margin of a
// third of the moon's period and a day. It finds the closest approaches of each passage from
// the sign of the distance's rate, sampled at an eighth of the orbital period (the approaches
// and the greatest elongations alternate a quarter period apart), then the contacts on each
// side of every approach that dips inside the limb, each to a hundredth of a second.
std::vector<FoundEvent> SearchMoonEvents(const SlowBodyTrack& track, int moon, double first,
                                         double last, const EventModel& model = {});

// The same contacts found the plain way, by stepping through every `step` days and refining
// each change of sign; for checks and comparison only. Passages shorter than the step can be
// missed.
std::vector<FoundEvent> ScanMoonEvents(const SlowBodyTrack& track, int moon, double first,
                                       double last, double step, const EventModel& model = {});

// The orbital period of moon 0..3, days.
double OrbitalPeriodDays(int moon) noexcept;

// Whether the moon can be seen at an event: not an eclipse event of a moon hidden behind the
// limb, nor an occultation event of a moon in Jupiter's shadow.
bool IsVisible(const SlowBodyTrack& track, const FoundEvent& event,
               const EventModel& model = {}) noexcept;

}  // namespace jovilabe::events
