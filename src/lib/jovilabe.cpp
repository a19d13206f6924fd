// The library's facade: the public values made from the core's listings and the window's
// refresh pass, and the input checked with the command line's words.
#include "jovilabe/jovilabe.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "events/chart_samples.hpp"
#include "events/curve_fit.hpp"
#include "events/event_geometry.hpp"
#include "events/event_listing.hpp"
#include "events/event_search.hpp"
#include "events/night_plan.hpp"
#include "events/time_conversion.hpp"
#include "io/civil_time.hpp"
#include "io/curve_formats.hpp"
#include "io/event_formats.hpp"
#include "io/public_records.hpp"
#include "io/sky_report.hpp"

namespace jovilabe {

namespace {

// Kept in 64 bits because the products outgrow 32: the longest span DaysFrom allows is 36,525 *
// 86,400 = 3,155,760,000 seconds.
constexpr std::int64_t SecondsPerDay = 86'400;
constexpr long long MaxDays = 36'525;
// The longest span a chart covers, days, and its samples' steps, minutes: as the command's.
constexpr long long MaxChartDays = 62;
constexpr int MinChartStep = 1;
constexpr int MaxChartStep = 60;

// The core works in plain counts of UTC seconds since the clock's epoch. Seconds and At are the
// two directions of that conversion, and the entry points here pass through them.
std::int64_t Seconds(Time time) noexcept {
  return time.time_since_epoch().count();
}
Time At(std::int64_t seconds) noexcept {
  return Time{std::chrono::seconds{seconds}};
}

// Used for the values quoted in error messages: 95.5 becomes "95.500000" and then "95.5", while
// 100 becomes "100.000000", then "100." and at last "100". Text without a point, such as "nan" or
// "inf", is returned as it stands.
std::string NumberText(double value) {
  std::string text = std::to_string(value);
  // std::to_string's six decimals, without the trailing zeros.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
      text.pop_back();
    }
  }
  return text;
}

void CheckRange(const char* name, double value, double low, double high, const char* why) {
  // Written as a negated "inside" test so that NaN, which compares false with everything, is
  // refused too; "value < low || value > high" would let it through. Both ends are allowed.
  if (!(value >= low && value <= high)) {
    throw InvalidInput{std::string(name) + " " + NumberText(value) + ": " + why};
  }
}

// The span kept to the forecast's years, as the command line's --from and --days are.
void CheckSpan(const Span& span) {
  const std::int64_t from = Seconds(span.from);
  const std::int64_t to = Seconds(span.to);
  // This test has to come first: once from lies before to, checking the start against the earliest
  // second and the end against the latest is enough to place the whole span within the forecast.
  if (to <= from) {
    throw InvalidInput{"until " + io::IsoUtcText(to) + " is not after the span's start, " +
                       io::IsoUtcText(from)};
  }
  // The end may be one second past the last moment that CheckMoment accepts, so a span can take in
  // the forecast's final second.
  if (from < events::EarliestUtcSeconds || to > events::LatestUtcSeconds + 1) {
    throw InvalidInput{"span: the forecast covers " + std::string(events::ForecastSpanText) +
                       " (UTC), and " + io::IsoUtcText(from) + " to " + io::IsoUtcText(to) +
                       " lies beyond it"};
  }
}

void CheckMoment(Time time, const char* what) {
  const std::int64_t utc = Seconds(time);
  if (utc < events::EarliestUtcSeconds || utc > events::LatestUtcSeconds) {
    throw InvalidInput{std::string(what) + ": the forecast covers " +
                       std::string(events::ForecastSpanText) + " (UTC), and " +
                       io::IsoUtcText(utc) + " lies beyond it"};
  }
}

// No site stays no site, which the core takes as a view from the Earth's centre. A site that is
// given is checked here, so callers get either nothing or a site within range, and InvalidInput is
// thrown before any computing starts.
std::optional<events::ObserverSite> CoreSite(const std::optional<Site>& site) {
  if (!site) {
    return std::nullopt;
  }
  CheckSite(*site);
  return events::ObserverSite{site->latitudeDeg, site->longitudeDeg, site->elevationM};
}

void NeedSite(const std::optional<Site>& site) {
  if (!site) {
    throw InvalidInput{
        "observable needs the observer's site: give a site (latitude and longitude, east "
        "positive)"};
  }
}

// The values are matched by position, so their order must follow the core struct's: Jupiter's
// least altitude first, then the Sun's greatest.
events::SeeingLimits CoreLimits(const Limits& limits) {
  return {limits.minJupiterAltitudeDeg, limits.maxSunAltitudeDeg};
}

// Any value other than L12 maps to L12Jup365, so a theory added to the public enum needs its own
// case here.
events::MoonTheory CoreTheory(Theory theory) noexcept {
  return theory == Theory::L12 ? events::MoonTheory::L12 : events::MoonTheory::L12Jup365;
}

// The moons' events, the mutual events and the Red Spot's transits all get their options here, so
// the three refuse observableOnly without a site in the same words, and before their search
// begins.
events::ListingOptions Listing(const std::optional<Site>& site, const Limits& limits,
                               bool observableOnly, Theory theory) {
  if (observableOnly) {
    NeedSite(site);
  }
  return {CoreSite(site), CoreLimits(limits), observableOnly, nullptr, CoreTheory(theory)};
}

// The fourth value is a flag derived from the layer: layer 9 gives false, layer 10 gives true.
StripMarker MarkerOf(const io::MarkerPlace& place) {
  return {static_cast<double>(place.X),
          static_cast<double>(place.Y),
          place.layer,
          place.layer > 9,
          place.pixel.x,
          place.pixel.y};
}

}  // namespace

std::string_view Version() noexcept {
  return JOVILABE_VERSION;
}

Time EarliestTime() noexcept {
  return At(events::EarliestUtcSeconds);
}
Time LatestTime() noexcept {
  return At(events::LatestUtcSeconds);
}

// Days are fixed lengths of 86,400 seconds, so 2 days end 172,800 seconds after from, whatever a
// local clock does meanwhile. The count is checked before the multiplication, which therefore
// cannot overflow. Whether the span lies within the forecast is left to CheckSpan, when a query
// uses it.
Span DaysFrom(Time from, long long days) {
  if (days < 1 || days > MaxDays) {
    throw InvalidInput{"days: \"" + std::to_string(days) +
                       "\" is not a whole number from 1 to 36525"};
  }
  return {from, from + std::chrono::seconds{days * SecondsPerDay}};
}

// The limits themselves are valid, so the poles and both 180-degree meridians pass. The fields are
// tested in turn, and the first one out of range names the error.
void CheckSite(const Site& site) {
  CheckRange("latitude", site.latitudeDeg, -90, 90, "the latitude must be a number from -90 to 90");
  CheckRange("longitude", site.longitudeDeg, -180, 180,
             "the longitude (east positive) must be a number from -180 to 180");
  CheckRange("elevation", site.elevationM, -500, 9000,
             "the elevation in metres must be a number from -500 to 9000");
}

std::string_view MoonName(int moon) noexcept {
  // Moons are numbered from 1 while the table starts at 0, so moon 1 reads entry 0. The range test
  // matters because the function is noexcept: an exception from at() would end the program, where
  // a wrong number now gives "?".
  return moon >= 1 && moon <= 4 ? events::MoonNames.at(static_cast<std::size_t>(moon - 1)) : "?";
}

std::string_view TheoryName(Theory theory) noexcept {
  return events::MoonTheoryName(CoreTheory(theory));
}

double RoundedUncertainty(double minutes) noexcept {
  return io::UncertaintyValue(minutes);
}

std::string_view EventName(EventKind kind) noexcept {
  // The cast relies on the public and the core enum giving the same number to the same kind. A
  // kind added to or moved in one must be changed alike in the other, or events get the wrong
  // name.
  return events::EventName(static_cast<events::EventKind>(kind));
}

// The span and the options are checked before the search starts, so bad input throws before onPart
// is called at all. The bool that onPart returns is handed straight back to the core's search.
void EventsInParts(const Query& query, const std::function<bool(std::span<const Event>)>& onPart) {
  CheckSpan(query.span);
  const events::ListingOptions listing =
      Listing(query.site, query.limits, query.observableOnly, query.theory);
  events::SearchOptions search;
  search.theory = listing.theory;
  search.moons = query.moons;
  search.includeHidden = query.includeHidden;
  // One buffer serves all the parts and keeps its capacity between them. The span given to onPart
  // is valid only during that call, since the next part overwrites it; a caller that wants to keep
  // events must copy them.
  std::vector<Event> part;
  events::ListEventsInParts(Seconds(query.span.from), Seconds(query.span.to), search, listing,
                            [&](std::span<const events::ListedEvent> found) {
                              part.clear();
                              for (const events::ListedEvent& listed : found) {
                                part.push_back(io::PublicEvent(listed));
                              }
                              return onPart(part);
                            });
}

// Each part is copied out as it arrives, because EventsInParts reuses its buffer. The callback
// answers true for every part.
std::vector<Event> Events(const Query& query) {
  std::vector<Event> list;
  EventsInParts(query, [&](std::span<const Event> part) {
    list.insert(list.end(), part.begin(), part.end());
    return true;
  });
  return list;
}

bool IsObservable(const Event& event) noexcept {
  // An event listed without a site has no site data, so the first argument is then false and the
  // optional is never dereferenced while empty.
  return events::CanWatch(event.site && event.site->observable, event.visible);
}

std::vector<MutualEvent> MutualEvents(const Query& query) {
  CheckSpan(query.span);
  const events::ListingOptions listing =
      Listing(query.site, query.limits, query.observableOnly, query.theory);
  events::MutualQuery mutual;
  mutual.theory = listing.theory;
  mutual.fromUtc = Seconds(query.span.from);
  mutual.toUtc = Seconds(query.span.to);
  // Turns four flags, indexed from 0, into a list of moon numbers from 1: flags true, false, true,
  // false give the list 1, 3.
  for (int moon = 1; moon <= 4; ++moon) {
    if (query.moons.at(static_cast<std::size_t>(moon - 1))) {
      mutual.moons.push_back(moon);
    }
  }
  if (mutual.moons.empty()) {
    return {};  // the core's empty list of moons means all of them
  }
  mutual.includeHidden = query.includeHidden;
  mutual.includeSlight = query.allMutual;
  mutual.observableOnly = query.observableOnly;
  mutual.limits = listing.limits;
  // Taken from the listing rather than from the query, because the listing's site has already been
  // checked and converted by CoreSite.
  mutual.site = listing.site;
  std::vector<MutualEvent> list;
  for (const events::ListedMutual& listed : events::ListMutualEvents(mutual)) {
    list.push_back(io::PublicMutual(listed));
  }
  return list;
}

namespace {

// The core's own record of a listed event, found again at its greatest phase from the site
// its query had: an occultation listed from a site is timed as seen from it, and its curve is
// the site's.
events::MutualEvent CoreEvent(const MutualEvent& event,
                              const std::optional<events::ObserverSite>& site) {
  const std::int64_t max = Seconds(event.greatest);
  if (event.greatest < EarliestTime() || event.greatest > LatestTime()) {
    throw InvalidInput("the event's greatest phase lies outside the forecast");
  }
  const bool occultation = event.kind == MutualKind::Occultation;
  // An occultation's timing depends on where it is seen from, so the site must be there exactly
  // when the event was listed with one. Both mismatches are refused here, with a message that says
  // how to put it right, instead of failing later as an event not found. Eclipses pass with or
  // without a site.
  if (occultation && event.topocentric && !site) {
    throw InvalidInput(
        "this occultation is timed as seen from its query's site: give that site (latitude "
        "and longitude, east positive) for its light curve");
  }
  if (occultation && !event.topocentric && site) {
    throw InvalidInput(
        "this occultation is timed from the Earth's centre (its query had no site): list it "
        "with the site for its light curve from there");
  }
  events::MutualListOptions options;
  // The event may come from a query that included hidden ones, so they have to be searched as
  // well; otherwise such an event could not be found again.
  options.includeHidden = true;
  options.site = site;
  options.theory = CoreTheory(event.theory);
  const auto kind = occultation ? events::MutualKind::Occultation : events::MutualKind::Eclipse;
  // Only a few minutes around the greatest phase are searched. With the maximum at second 1000 the
  // window runs from 880 to 1121, and a result is accepted from 999 to 1001. That second of
  // tolerance absorbs a different rounding, while kind, actor and target must match exactly.
  for (const events::MutualEvent& e : events::FindMutualEvents(max - 120, max + 121, options)) {
    if (e.found.kind == kind && e.found.actor == event.actor && e.found.target == event.target &&
        std::abs(e.maxUtc - max) <= 1) {
      return e;
    }
  }
  // Reached when the event's fields were altered, or when the site given is not the one it was
  // listed from, which can shift an occultation's maximum by more than the tolerance.
  throw InvalidInput("there is no such mutual event with its greatest phase at " +
                     io::IsoUtcText(max) + (occultation && site ? " from that site" : ""));
}

}  // namespace

LightCurve PredictLightCurve(const MutualEvent& event, double stepSeconds) {
  // Without a site this serves eclipses and occultations timed from the Earth's centre; CoreEvent
  // refuses an occultation that was listed from a site.
  return PredictLightCurve(event, std::nullopt, stepSeconds);
}

LightCurve PredictLightCurve(const MutualEvent& event, const std::optional<Site>& site,
                             double stepSeconds) {
  // As in CheckRange, the negated test also refuses NaN. The lower limit keeps a zero or negative
  // step from reaching the sampling.
  if (!(stepSeconds >= 0.1 && stepSeconds <= 600.0)) {
    throw InvalidInput("the step: give 0.1 to 600 seconds");
  }
  events::CurveOptions options;
  options.stepSeconds = stepSeconds;
  options.site = CoreSite(site);
  // The same checked site finds the event again and shapes its curve, so the curve's zero time and
  // its fluxes belong to one viewpoint.
  const events::LightCurve core =
      events::PredictLightCurve(CoreEvent(event, options.site), options);
  LightCurve curve;
  curve.stepSeconds = stepSeconds;
  curve.targetShare = core.targetShare;
  curve.samples.reserve(core.samples.size());
  for (const events::CurveSample& s : core.samples) {
    curve.samples.push_back({s.secondsFromMax, s.fluxTarget, s.fluxPair});
  }
  return curve;
}

CurveFit FitLightCurve(const MutualEvent& event, const std::vector<ObservedPoint>& observed,
                       FluxOf flux) {
  return FitLightCurve(event, observed, std::nullopt, flux);
}

CurveFit FitLightCurve(const MutualEvent& event, const std::vector<ObservedPoint>& observed,
                       const std::optional<Site>& site, FluxOf flux) {
  const std::optional<events::ObserverSite> from = CoreSite(site);
  events::ObservedCurve points;
  points.points.reserve(observed.size());
  for (const ObservedPoint& p : observed) {
    // A missing error is accepted, but one that is given must be finite and above 0. The times
    // must be finite for the sort below as well: NaN has no consistent order, and sorting with it
    // is undefined behaviour.
    if (!std::isfinite(p.utcSeconds) || !std::isfinite(p.flux) ||
        (p.sigma && !(*p.sigma > 0 && std::isfinite(*p.sigma)))) {
      throw InvalidInput(
          "an observation with a time, flux or error that is no number (or an "
          "error not above 0)");
    }
    points.points.push_back({p.utcSeconds, p.flux, p.sigma});
  }
  // Observations may come in any order. The sort works on the copy, so the caller's list is
  // untouched, and being stable it keeps observations with equal times in the order they were
  // given.
  std::stable_sort(points.points.begin(), points.points.end(),
                   [](const auto& a, const auto& b) { return a.utc < b.utc; });
  events::FitOptions options;
  options.flux = flux == FluxOf::Pair ? events::FluxOf::Pair : events::FluxOf::Target;
  options.site = from;
  const events::FitResult fit = events::FitLightCurve(CoreEvent(event, from), points, options);
  // An empty text means the fit succeeded. Otherwise the reason is thrown, so a caller never
  // receives the numbers of a failed fit.
  if (const std::string why = io::FitProblemText(fit, points); !why.empty()) {
    throw InvalidInput(why);
  }
  CurveFit result;
  result.predictedGreatestUtc = fit.predictedMaxUtc;
  result.observedGreatestUtc = fit.observedMaxUtc;
  result.oMinusCSeconds = fit.shiftSeconds;
  result.sigmaSeconds = fit.sigmaSeconds;
  result.depthRatio = fit.depthRatio;
  result.depthRatioSigma = fit.depthRatioSigma;
  // The fit's slope is per second and the public one per hour: 0.00001 per second becomes 0.036
  // per hour.
  result.baselineSlopePerHour = fit.slopePerSecond * 3600.0;
  result.rms = fit.rms;
  result.chi2 = fit.chi2;
  result.degreesOfFreedom = fit.degreesOfFreedom;
  result.sigmasGiven = fit.sigmasGiven;
  return result;
}

void RedSpotTransitsInParts(const RedSpotQuery& query,
                            const std::function<bool(std::span<const RedSpotTransit>)>& onPart) {
  // Both 0 and 360 are accepted for the longitude, though they are the same meridian. These checks
  // come before the span's, so a wrong longitude is reported first.
  CheckRange("Red Spot longitude", query.longitudeDeg, 0, 360,
             "the Red Spot's System II longitude must be a number from 0 to 360");
  CheckRange("longitude uncertainty", query.longitudeUncertaintyDeg, 0, 360,
             "the longitude's uncertainty must be a number of degrees from 0 to 360");
  CheckSpan(query.span);
  // The Red Spot's transits do not depend on the moons' theory.
  const events::ListingOptions listing =
      Listing(query.site, query.limits, query.observableOnly, Theory::L12Jup365);
  // Reused for each part as in EventsInParts, so the span passed to onPart must not be kept after
  // the call returns.
  std::vector<RedSpotTransit> part;
  events::ListTransitsInParts(Seconds(query.span.from), Seconds(query.span.to), query.longitudeDeg,
                              query.longitudeUncertaintyDeg, listing,
                              [&](std::span<const events::ListedTransit> found) {
                                part.clear();
                                for (const events::ListedTransit& listed : found) {
                                  part.push_back(io::PublicTransit(listed));
                                }
                                return onPart(part);
                              });
}

std::vector<RedSpotTransit> RedSpotTransits(const RedSpotQuery& query) {
  std::vector<RedSpotTransit> list;
  RedSpotTransitsInParts(query, [&](std::span<const RedSpotTransit> part) {
    list.insert(list.end(), part.begin(), part.end());
    return true;
  });
  return list;
}

// A transit has no visibility of its own to test, so true stands in its place and the result rests
// on the site's data. Without a site the first argument is false.
bool IsObservable(const RedSpotTransit& transit) noexcept {
  return events::CanWatch(transit.site && transit.site->observable, true);
}

Sky SkyAt(const Site& site, Time time) {
  CheckMoment(time, "sky");
  const std::optional<events::ObserverSite> core = CoreSite(site);
  const auto utc = static_cast<double>(Seconds(time));
  // The site is a required argument here, so the optional made from it always holds a value and
  // can be dereferenced. The sky is built for a single instant, its start and end being the same
  // second.
  const events::SiteSky sky(*core, utc, utc);
  const events::HorizontalPlace jupiter = sky.Jupiter(utc);
  const events::HorizontalPlace sun = sky.Sun(utc);
  return {{jupiter.altitudeDeg, jupiter.azimuthDeg}, {sun.altitudeDeg, sun.azimuthDeg}};
}

namespace {

// The sky is built from 2 days before utc to 4 days after it, which leaves half a day to spare at
// the start and a full day at the end beyond what the plan needs.
Night PlanFrom(const Site& site, std::int64_t utc, const Limits& limits) {
  const std::optional<events::ObserverSite> core = CoreSite(site);
  // The sky the plan needs: a day and a half before to three days after, as the command
  // line's tonight gives it.
  const events::SiteSky sky(*core, static_cast<double>(utc - (2 * SecondsPerDay)),
                            static_cast<double>(utc + (4 * SecondsPerDay)));
  const events::NightPlan plan =
      events::PlanNight(sky, static_cast<double>(utc), CoreLimits(limits));
  return io::PublicNight(plan);
}

}  // namespace

Night PlanNight(const Site& site, Time now, const Limits& limits) {
  CheckMoment(now, "night");
  return PlanFrom(site, Seconds(now), limits);
}

// Plans from the site's mean noon on the given date, so the night found is the one that follows
// that noon, not the one that ended in the morning.
Night PlanNightOfDate(const Site& site, std::chrono::year_month_day date, const Limits& limits) {
  // Must precede the conversion to sys_days, which would not give a meaningful day for a date such
  // as 2025-02-30. The message prints the fields one by one, so the impossible date appears as it
  // was entered.
  if (!date.ok()) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    throw InvalidInput{"date: " + std::string(text.data()) + " is a date that does not exist"};
  }
  const Time midnight{std::chrono::sys_days{date}};
  CheckMoment(midnight, "date");
  // The longitude is used in the next step, before PlanFrom makes its own check, and rounding NaN
  // or a huge value to an integer has no defined result.
  CheckSite(site);
  // The Earth turns one degree in 240 seconds, so local noon comes earlier to the east: longitude
  // 15 gives 11:00 UTC, and longitude -75 gives 17:00 UTC.
  const std::int64_t noon =
      Seconds(midnight) + (SecondsPerDay / 2) - std::llround(site.longitudeDeg * 240.0);
  return PlanFrom(site, noon, limits);
}

std::string_view ChartStateName(ChartState state) noexcept {
  // The cast needs the public and the core enum to number their states alike; ChartSamples makes
  // the opposite cast and depends on the same match.
  return events::TrackStateName(static_cast<events::TrackState>(state));
}

Span ChartDaysFrom(Time from, long long days) {
  if (days < 1 || days > MaxChartDays) {
    throw InvalidInput{"days: \"" + std::to_string(days) + "\" is not a whole number from 1 to " +
                       std::to_string(MaxChartDays)};
  }
  return {from, from + std::chrono::seconds{days * SecondsPerDay}};
}

std::vector<ChartSample> ChartSamples(const Span& span, int stepMinutes) {
  if (stepMinutes < MinChartStep || stepMinutes > MaxChartStep) {
    throw InvalidInput{"step: \"" + std::to_string(stepMinutes) + "\" is not a whole number from " +
                       std::to_string(MinChartStep) + " to " + std::to_string(MaxChartStep)};
  }
  CheckSpan(span);
  const std::int64_t from = Seconds(span.from);
  const std::int64_t to = Seconds(span.to);
  // A span need not come from ChartDaysFrom, so its length is checked again here. CheckSpan has
  // already made the difference positive, and a span of exactly 62 days, 5,356,800 seconds, still
  // passes.
  if (to - from > MaxChartDays * SecondsPerDay) {
    throw InvalidInput{"chart: the span " + io::IsoUtcText(from) + " to " + io::IsoUtcText(to) +
                       " is longer than " + std::to_string(MaxChartDays) +
                       " days; draw it in parts"};
  }
  // The track the command's chart is sampled on: the one its listings share for the span.
  const events::ListingSky sky(std::nullopt, from, to);
  const std::vector<events::ChartSample> core =
      events::SampleChart(sky.Track(), from, to, std::int64_t{stepMinutes} * 60);
  std::vector<ChartSample> samples;
  samples.reserve(core.size());
  for (const events::ChartSample& c : core) {
    ChartSample& sample = samples.emplace_back();
    sample.time = At(static_cast<std::int64_t>(c.utcSeconds));
    // Both arrays keep the moons in the same order, so index i is the same moon in each, with its
    // shadow beside it.
    for (std::size_t i = 0; i < c.moons.size(); ++i) {
      const events::MoonPlace& p = c.moons.at(i);
      sample.moons.at(i) = {p.x, p.y, static_cast<ChartState>(p.state), p.shadowX, p.shadowY};
    }
  }
  return samples;
}

namespace {

StripMoons StripMoonsOf(Time time, bool forecastPlaces) {
  CheckMoment(time, "moment");
  const std::int64_t utc = Seconds(time);
  // The report wants a local time as well, so it is given UTC itself with an offset of 0.
  const io::SkyReport report = io::ComputeSkyReport(utc, {utc, 0, "UTC"}, forecastPlaces);
  StripMoons moons;
  moons.time = time;
  moons.julianDate = static_cast<double>(report.julianDate);
  for (std::size_t i = 0; i < 4; ++i) {
    moons.moons.at(i) = MarkerOf(report.moons.at(i));
    moons.shadows.at(i) = MarkerOf(report.shadows.at(i));
  }
  return moons;
}

}  // namespace

StripMoons StripMoonsAt(Time time) {
  return StripMoonsOf(time, false);
}

StripMoons StripMoonsByForecastAt(Time time) {
  return StripMoonsOf(time, true);
}

std::array<ForecastMoon, 4> ForecastMoonsAt(Time time) {
  CheckMoment(time, "moment");
  // The leap seconds have to be ready before the next line, since TT differs from UTC by them and
  // a fixed offset.
  events::ReadyLeapSecondTable();
  const double tt = events::TtFromUtcSeconds(static_cast<double>(Seconds(time)));
  // The track with the margin the light time and its nodes need.
  const events::SlowBodyTrack track(tt - 2, tt + 2);
  std::array<ForecastMoon, 4> moons{};
  // The moons count from 0 here, for the geometry and the result alike, not from 1 as in MoonName.
  for (int moon = 0; moon < 4; ++moon) {
    // The shadow as the events are searched against it.
    const events::MoonGeometry geometry(track, moon, events::EventModel{}.shadow);
    const events::GeometrySample earth = geometry.FromEarth(tt, false);
    const events::GeometrySample sun = geometry.FromSun(tt);
    ForecastMoon& m = moons.at(static_cast<std::size_t>(moon));
    // The core's g is measured from the disk's edge, hence the added 1: g = -0.25 is 0.75 radii
    // from the centre, and g = 4 is 5 radii.
    m.distanceFromEarthRadii = earth.g + 1;
    m.distanceFromSunRadii = sun.g + 1;
    // A negative g puts the moon within the disk's outline, and the sign of along tells the side:
    // negative is in front, positive behind. Transiting and occulted thus exclude each other, as
    // do shadowOnDisk and eclipsed, which make the same test as seen from the Sun.
    m.transiting = earth.g < 0 && earth.along < 0;
    m.occulted = earth.g < 0 && earth.along > 0;
    m.shadowOnDisk = sun.g < 0 && sun.along < 0;
    m.eclipsed = sun.g < 0 && sun.along > 0;
  }
  return moons;
}

}  // namespace jovilabe
