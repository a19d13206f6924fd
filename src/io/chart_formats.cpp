#include "io/chart_formats.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "io/civil_time.hpp"
#include "io/event_formats.hpp"
#include "io/json_records.hpp"
#include "io/number_text.hpp"

namespace jovilabe::io {

namespace {

// Offsets to a ten-thousandth of a radius, some 7 km.
constexpr int OffsetDecimals = 4;

double Rounded(double value) {
  return std::round(value * 1e4) / 1e4;
}

std::string LocalText(std::int64_t utcSeconds, const ZoneRules& zone) {
  const LocalMoment local = zone.ToLocal(utcSeconds);
  return IsoLocalText(local.localSeconds, local.offsetSeconds);
}

template <class Listed>
nlohmann::ordered_json JsonList(const std::vector<Listed>& list, const ZoneRules& zone) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const Listed& listed : list) {
    array.push_back(JsonObject(listed, zone));
  }
  return array;
}

}  // namespace

std::string ChartTheory(events::MoonTheory theory) {
  return std::string("L1.2") + (theory == events::MoonTheory::L12 ? "" : " corrected to JUP365") +
         " (moons), VSOP87 (Jupiter), ERFA (Earth, Sun)";
}

void WriteChartCsv(std::ostream& out, const ChartData& data, const ZoneRules& zone) {
  const std::string theory = TheoryName(data.request.theory);
  out << "utc,local,moon,x,y,state,shadow_x,shadow_y,shadow_on_disk,theory\n";
  for (const events::ChartSample& sample : data.samples) {
    const auto utc = static_cast<std::int64_t>(sample.utcSeconds);
    const std::string times = IsoUtcText(utc) + ',' + LocalText(utc, zone) + ',';
    for (std::size_t moon = 0; moon < sample.moons.size(); ++moon) {
      const events::MoonPlace& place = sample.moons.at(moon);
      out << times << moon + 1 << ',' << FixedText(place.x, OffsetDecimals) << ','
          << FixedText(place.y, OffsetDecimals) << ',' << events::TrackStateName(place.state)
          << ',';
      if (place.ShadowOnDisk()) {
        out << FixedText(*place.shadowX, OffsetDecimals) << ','
            << FixedText(*place.shadowY, OffsetDecimals) << ",true," << theory << '\n';
      } else {
        out << ",,false," << theory << '\n';
      }
    }
    if (!out.good()) {
      return;
    }
  }
}

void WriteChartJson(std::ostream& out, const ChartData& data, const ZoneRules& zone) {
  const ChartRequest& r = data.request;
  nlohmann::ordered_json json{{"theory", ChartTheory(r.theory)}, {"zone", zone.Name()}};
  json["site"] = nullptr;
  if (r.site) {
    json["site"] = {{"latitude_deg", r.site->latitudeDeg},
                    {"longitude_deg", r.site->longitudeDeg},
                    {"elevation_m", r.site->elevationM}};
  }
  json["from_utc"] = IsoUtcText(r.fromUtc);
  json["to_utc"] = IsoUtcText(r.toUtc);
  json["step_min"] = r.stepSeconds / 60;
  nlohmann::ordered_json samples = nlohmann::ordered_json::array();
  for (const events::ChartSample& sample : data.samples) {
    const auto utc = static_cast<std::int64_t>(sample.utcSeconds);
    nlohmann::ordered_json moons = nlohmann::ordered_json::array();
    for (std::size_t moon = 0; moon < sample.moons.size(); ++moon) {
      const events::MoonPlace& place = sample.moons.at(moon);
      nlohmann::ordered_json entry{{"moon", moon + 1},
                                   {"x", Rounded(place.x)},
                                   {"y", Rounded(place.y)},
                                   {"state", events::TrackStateName(place.state)}};
      entry["shadow_x"] = nullptr;
      entry["shadow_y"] = nullptr;
      if (place.ShadowOnDisk()) {
        entry["shadow_x"] = Rounded(*place.shadowX);
        entry["shadow_y"] = Rounded(*place.shadowY);
      }
      entry["shadow_on_disk"] = place.ShadowOnDisk();
      moons.push_back(std::move(entry));
    }
    samples.push_back(
        {{"utc", IsoUtcText(utc)}, {"local", LocalText(utc, zone)}, {"moons", std::move(moons)}});
  }
  json["samples"] = std::move(samples);
  json["events"] = JsonList(data.events, zone);
  json["mutual_events"] = JsonList(data.mutualEvents, zone);
  json["red_spot_transits"] = JsonList(data.redSpotTransits, zone);
  out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace jovilabe::io
