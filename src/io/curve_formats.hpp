#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "events/curve_fit.hpp"
#include "events/light_curve.hpp"
#include "events/observer_sky.hpp"
#include "io/zone.hpp"

namespace jovilabe::io {

// A mutual event as the field writes it: "1o2" Io occults Europa, "3e1" Ganymede eclipses Io.
struct MutualCode {
  events::MutualKind kind = events::MutualKind::Occultation;
  int actor = 1;  // 1..4
  int target = 2;
};
// Nothing unless the text is a moon's number, o or e (either case), another moon's number.
std::optional<MutualCode> ReadMutualCode(std::string_view text) noexcept;
std::string MutualCodeText(const events::FoundMutual& event);

// The formats curve writes: a table of samples, their JSON, and plots.
inline constexpr std::array<std::string_view, 4> CurveFormats{"csv", "json", "svg", "png"};
// And fit: its report, the same in JSON, and a plot.
inline constexpr std::array<std::string_view, 4> FitFormats{"text", "json", "svg", "png"};

// The header utc,seconds_from_max,flux_target,flux_pair, then a row per sample: UTC as ISO 8601
// (with a fraction when the step has one), the fluxes to 1e-6.
void WriteCurveCsv(std::ostream& out, const events::LightCurve& curve);

// An object: the event in the code's form and as mutual's JSON gives it, the brightness law,
// the target's share of the pair's light, the step, and the samples.
void WriteCurveJson(std::ostream& out, const events::LightCurve& curve, const ZoneRules& zone);

// An observer's curve as read, or the first fault in it.
struct ObservedRead {
  events::ObservedCurve curve;
  std::string error;  // "line 12, column 2: ..." ; empty when read
};

// Reads columns time, flux and, optionally, flux's standard error, split by commas,
// semicolons, tabs or spaces; lines starting with # are comments, and a first line whose time
// is no number and no moment is the header. A header that names a time (time or utc) and a
// flux (flux, or flux_pair or flux_target as `flux` says the light is) chooses those columns
// and an error named sigma or error, passing over the others (curve's own CSV reads so); a
// header that does not keeps the columns in order, and is refused where it names a third
// column that is no error. Time is an ISO 8601 moment (UTC unless it carries an offset;
// "2027-03-02T16:46:05.25Z", "2027-03-02 16:46:05") or seconds after `start` (a comment
// "# start: MOMENT" gives it too). The points are put in time order.
ObservedRead ReadObservedCurve(std::istream& in, std::optional<double> start,
                               events::FluxOf flux = events::FluxOf::Pair);

// Why the fit refused the observations, in one sentence; empty when it did not.
std::string FitProblemText(const events::FitResult& fit, const events::ObservedCurve& observed);

// What a fit's report carries besides the fit: the event, the site, the method.
struct FitReport {
  const events::LightCurve* predicted = nullptr;  // the event and its predicted curve
  const events::FitResult* fit = nullptr;
  events::FluxOf flux = events::FluxOf::Pair;
  std::optional<events::ObserverSite> site;
  std::string observations;  // the file's name
};

// Lines of "name: value": the event, the predicted and observed greatest phase in UTC and
// local time, O-C with its 1-sigma, the depth ratio, the baseline's slope, rms, chi-square,
// the points, the theory, the site and the method.
void WriteFitText(std::ostream& out, const FitReport& report, const ZoneRules& zone);
void WriteFitJson(std::ostream& out, const FitReport& report, const ZoneRules& zone);

// The theory the times are computed on, as reports name it, with the moons' theory.
std::string TheoryText(events::MoonTheory theory);

}  // namespace jovilabe::io
