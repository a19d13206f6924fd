#include "cli/sky_report.hpp"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/civil_time.hpp"
#include "clock/simulated_clock.hpp"
#include "clock/time_scales.hpp"
#include "clock/time_zone.hpp"
#include "events/satellite_events.hpp"
#include "sky/refresh_pass.hpp"

namespace jovilabe::cli {

namespace {

std::string Fixed(long double value, int decimals) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*Lf", decimals, value);
  return buffer.data();
}

nlohmann::ordered_json PlaceJson(const MarkerPlace& place) {
  // Coordinates as doubles: JSON has no wider number.
  return {{"x", static_cast<double>(place.X)},
          {"y", static_cast<double>(place.Y)},
          {"layer", place.layer},
          {"in_front_of_jupiter", place.layer > 9},
          {"pixel", {{"x", place.pixel.x}, {"y", place.pixel.y}}}};
}

}  // namespace

SkyReport ComputeSkyReport(const DateTimeFields& local, std::int32_t bias, std::string zone) {
  // The window's own pass.
  const RefreshPass pass = ComputeRefreshPass(local, bias);
  SkyReport report;
  report.local = local;
  report.bias = bias;
  report.zone = std::move(zone);
  report.julianDate = pass.scales.ShownJulianDate;
  report.julianDateText = JulianDateText(pass.scales.ShownJulianDate, ".");
  report.dateTimeText = DateTimeText(local);
  for (std::size_t i = 0; i < 4; ++i) {
    report.moons.at(i) = {pass.satellites.X.at(i), pass.satellites.Y.at(i),
                          pass.plan.satelliteTags.at(i), pass.plan.satellites.at(i)};
    report.shadows.at(i) = {pass.satellites.SX.at(i), pass.satellites.SY.at(i),
                            pass.plan.shadowTags.at(i), pass.plan.shadows.at(i)};
  }
  return report;
}

std::int64_t ReportUtcSeconds(const SkyReport& report) noexcept {
  const DateTimeFields& f = report.local;
  return CivilSeconds(f.Year, f.Month, f.Day, f.Hour, f.Minute, f.Second) +
         (std::int64_t{report.bias} * 60);
}

std::string SkyReportText(const SkyReport& report) {
  std::string text = report.julianDateText + "\n" + report.dateTimeText + " " + report.zone +
                     " (UTC" + OffsetText(report.bias) + ")\n\n";
  text += "marker                X        Y  layer  pixel\n";
  const auto row = [&](const std::string& name, const MarkerPlace& place) {
    std::array<char, 128> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%-17s %8s %8s  %5d  %4d,%d%s\n", name.c_str(),
                  Fixed(place.X, 3).c_str(), Fixed(place.Y, 3).c_str(), place.layer, place.pixel.x,
                  place.pixel.y, place.layer > 9 ? "  in front" : "");
    text += buffer.data();
  };
  for (std::size_t i = 0; i < 4; ++i) {
    row(std::to_string(i + 1) + " " + std::string(events::MoonNames.at(i)), report.moons.at(i));
  }
  for (std::size_t i = 0; i < 4; ++i) {
    row(std::to_string(i + 1) + " " + std::string(events::MoonNames.at(i)) + " shadow",
        report.shadows.at(i));
  }
  return text;
}

std::string SkyReportJson(const SkyReport& report) {
  const std::int64_t utc = ReportUtcSeconds(report);
  nlohmann::ordered_json moons = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < 4; ++i) {
    moons.push_back({{"moon", i + 1},
                     {"name", events::MoonNames.at(i)},
                     {"satellite", PlaceJson(report.moons.at(i))},
                     {"shadow", PlaceJson(report.shadows.at(i))}});
  }
  const nlohmann::ordered_json object{{"utc", IsoUtcText(utc)},
                                      {"local", IsoLocalText(utc, report.bias)},
                                      {"zone", report.zone},
                                      {"julian_date", static_cast<double>(report.julianDate)},
                                      {"julian_date_text", report.julianDateText},
                                      {"date_time_text", report.dateTimeText},
                                      {"moons", moons}};
  return object.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace jovilabe::cli
