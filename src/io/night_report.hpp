#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "events/observer_sky.hpp"
#include "io/event_formats.hpp"
#include "io/mutual_formats.hpp"
#include "io/zone.hpp"

namespace jovilabe::io {

// A night at a site, put together for the observer from the library's records.
struct NightReport {
  jovilabe::Site site;
  jovilabe::Limits limits;
  jovilabe::Night plan;
  std::int64_t nowUtc = 0;
  bool fromNow = true;        // planned from the present (else from noon of a chosen date)
  bool chosenMoment = false;  // nowUtc is a moment the user chose, not the present
  std::vector<jovilabe::Event> events;  // observable only
  std::optional<double> redSpotLongitude;
  std::vector<jovilabe::RedSpotTransit> transits;   // observable only
  std::vector<jovilabe::MutualEvent> mutualEvents;  // observable only
  // The site's sky at each mutual event's row (MutualRowTime), in mutualEvents' order: what
  // the text's and the CSV's altitudes are of (jovilabe::SkyAt).
  std::vector<jovilabe::Sky> mutualRowSkies;
  // Where the list stops when the night runs past the forecast's last moment: UTC seconds,
  // the list holding what comes before.
  std::optional<std::int64_t> forecastEndsUtc;
  jovilabe::Theory theory = jovilabe::Theory::L12Jup365;  // the moons' theory of the lists
};

// The moment a mutual event's row of the night stands at: its first contact, or its closest
// approach when it may miss.
jovilabe::Time MutualRowTime(const jovilabe::MutualEvent& event) noexcept;

// "37.57° N, 126.98° E".
std::string SiteName(const jovilabe::Site& site);
std::string SiteName(const events::ObserverSite& site);

// The night's plan, a line each (no line ends): the site, dusk and dawn, whether the list
// starts later than dusk, Jupiter through the night and where the forecast ends; or the site
// and a line saying there is no night.
std::vector<std::string> NightHeaderLines(const NightReport& report, const ZoneRules& zone);

// The night as a short block of lines in local time: the site, dusk and dawn, Jupiter's
// rising, setting and highest point, then the events, the mutual events and the Red Spot
// transits in time order, or a line saying there is nothing to see: NightHeaderLines, a blank
// line and the list. A mutual event's row stands at its first contact ("1 Io  eclipses 3
// Ganymede to 03:40, greatest 01:46, target's drop 11 %", the drop the field quotes for its
// kind, then which minimum of a double event, in progress, possible, umbral phase possible),
// with the altitude then.
std::string NightReportText(const NightReport& report, const ZoneRules& zone);

// The same as one JSON object.
std::string NightReportJson(const NightReport& report, const ZoneRules& zone);

// The night's events, mutual events and Red Spot transits in one table, in time order, its
// columns named as the events' own: utc, local, zone, moon and moon_name (both empty for the
// Red Spot; a mutual event's actor), event (EventName, mutual_occultation, mutual_eclipse or
// red_spot_transit), uncertainty_min, jupiter_altitude_deg, jupiter_azimuth_deg,
// sun_altitude_deg, then target and target_name (a mutual event's, else empty). A mutual event
// stands at its first contact, or at its closest approach when it may miss, with the sky then.
std::string NightReportCsv(const NightReport& report, const ZoneRules& zone);

// The site in use, a line per value with where it came from.
std::string SiteText(const jovilabe::Site& site, const std::string& latitudeSource,
                     const std::string& longitudeSource, const std::string& elevationSource,
                     const std::optional<std::string>& redSpotLongitude,
                     const std::string& redSpotSource);

}  // namespace jovilabe::io
