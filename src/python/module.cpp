// The Python module jovilabe: libjovilabe's searches and the chart's samples as lists of dicts
// with the keys and values of the command line's JSON (`jovilabe events --utc --format json`
// and so on), its times as timezone-aware datetimes in UTC. The searches run without the GIL.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <jovilabe/jovilabe.hpp>
#include <string>

namespace py = pybind11;

namespace {

// Python's datetime pieces, looked up once at import and kept for the process.
struct DateTimeModule {
  // The class, not the module of the same name: TimeOf tests its argument against it, and the
  // epoch is made by calling it.
  py::object datetime;
  py::object timedelta;
  py::object epoch;  // 1970-01-01 00:00 UTC, aware
  py::object utc;
  // calendar.timegm reads a time tuple as UTC, so the machine's own zone does not enter, as it
  // would with time.mktime.
  py::object timegm;
};
// Null until the module's init block fills it, and the conversions below dereference it without a
// test, so none of them may run earlier. A raw pointer on purpose: a static object would drop its
// Python references at process exit, when the interpreter may already be gone.
DateTimeModule* dates = nullptr;

// Reads an aware datetime as the library's whole-second time; `name` heads the error messages, so
// it should be the argument as the caller knows it. Needs the GIL. The zone is resolved by
// utctimetuple: 2024-01-01 01:00:00.9 at +01:00 becomes 00:00:00 UTC, 1704067200. Dropping the
// fraction goes to the earlier second before 1970 too: 23:59:59.5 on 1969-12-31 gives -1.
jovilabe::Time TimeOf(const py::handle& moment, const char* name) {
  // A plain datetime.date is refused here, as it is not a datetime; subclasses of datetime pass.
  if (!py::isinstance(moment, dates->datetime)) {
    throw py::type_error(std::string(name) + ": a datetime.datetime is needed");
  }
  // Asking for the offset also catches a tzinfo that answers None, which a test of tzinfo alone
  // would let through. Without this check utctimetuple would quietly take a naive time as UTC.
  if (moment.attr("utcoffset")().is_none()) {
    throw py::value_error(std::string(name) +
                          ": a naive datetime names no zone: give it a tzinfo "
                          "(datetime.timezone.utc, zoneinfo.ZoneInfo(...))");
  }
  // Whole seconds: the fraction of a second is dropped, as the command line reads seconds.
  const auto seconds = dates->timegm(moment.attr("utctimetuple")()).cast<long long>();
  return jovilabe::Time{std::chrono::seconds{seconds}};
}

// Counts on Time ticking in whole seconds since 1970. Adding to the aware epoch keeps the result
// aware and works for negative counts as well, where datetime.fromtimestamp may fail on some
// platforms; timedelta itself carries large seconds into days (90000 s is one day and 3600 s).
py::object DateTimeOf(jovilabe::Time time) {
  return dates->epoch + dates->timedelta(0, time.time_since_epoch().count());
}

// For moments an event may lack: the key stays in the dict with None, so a script can read it
// without testing for it first.
py::object DateTimeOrNone(const std::optional<jovilabe::Time>& time) {
  return time ? DateTimeOf(*time) : py::none();
}

// The command line's figures for scripts: rounded to what they deserve.
double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Halves go away from zero, unlike Python's round, which takes them to the even digit: -0.25 to
  // one decimal is -2.5, then -3, so -0.3, where Python gives -0.2.
  return std::round(value * scale) / scale;
}

// Without a site no key is added at all, rather than keys holding None, so a script has to test
// for them. Called in the middle of filling a dict, since Python dicts keep the order of insertion
// and the site's keys belong between the others.
void AddSite(py::dict& object, const std::optional<jovilabe::SiteView>& site) {
  if (site) {
    object["jupiter_altitude_deg"] = Rounded(site->jupiter.altitudeDeg, 1);
    object["jupiter_azimuth_deg"] = Rounded(site->jupiter.azimuthDeg, 1);
    object["sun_altitude_deg"] = Rounded(site->sunAltitudeDeg, 1);
    object["observable"] = site->observable;
  }
}

// A search run without the GIL, so other Python threads go on meanwhile.
template <typename Search>
auto WithoutGil(const Search& search) {
  // Released for the scope and taken again by the destructor, after the result is made and also
  // when the search throws, so the caller and pybind11's error handling hold the GIL again. The
  // search passed in must therefore touch no Python object: the lambdas below capture C++ values
  // alone.
  const py::gil_scoped_release unlocked;
  return search();
}

// The moment's keys of the command line's --utc JSON: "utc", "local" (the same instant) and
// "zone".
void PutUtcMoment(py::dict& object, jovilabe::Time time) {
  // One object serves both keys; that is harmless because datetimes are immutable.
  const py::object utc = DateTimeOf(time);
  object["utc"] = utc;
  object["local"] = utc;
  object["zone"] = "UTC";
}

// The theory a name gives: "l1.2+jup365" or "l1.2", as the command line's --theory.
jovilabe::Theory TheoryOf(const std::string& name, const char* what) {
  // Compared with the library's own names, the same ones the result dicts carry under "theory", so
  // a name read from a result is accepted here again. The match is exact, case included.
  for (const jovilabe::Theory theory : {jovilabe::Theory::L12Jup365, jovilabe::Theory::L12}) {
    if (name == jovilabe::TheoryName(theory)) {
      return theory;
    }
  }
  throw py::value_error(std::string(what) + ": \"l1.2+jup365\" or \"l1.2\"");
}

// The part events() and mutual() share. It reads Python objects, so it must run with the GIL held;
// the Query it returns is plain C++ data that the search can use without it. A bad start is
// reported before a bad theory.
jovilabe::Query QueryOf(const py::handle& start, long long days, bool hidden,
                        const std::optional<jovilabe::Site>& site, const std::string& theory) {
  jovilabe::Query query;
  query.span = jovilabe::DaysFrom(TimeOf(start, "start"), days);
  query.includeHidden = hidden;
  query.site = site;
  query.theory = TheoryOf(theory, "theory");
  return query;
}

// Works in the three steps the other searches follow too: arguments to a C++ query with the GIL,
// the search without it, then the results to dicts with the GIL back.
py::list Events(const py::handle& start, long long days, bool hidden,
                const std::optional<jovilabe::Site>& site, const std::string& theory) {
  const jovilabe::Query query = QueryOf(start, days, hidden, site, theory);
  const std::vector<jovilabe::Event> found = WithoutGil([&] { return jovilabe::Events(query); });
  py::list list;
  for (const jovilabe::Event& e : found) {
    // A new dict for each event: the list stores references, so one dict reused would show the
    // last event in every place.
    py::dict object;
    PutUtcMoment(object, e.time);
    object["moon"] = e.moon;
    object["moon_name"] = std::string(jovilabe::MoonName(e.moon));
    object["event"] = std::string(jovilabe::EventName(e.kind));
    object["uncertainty_min"] = jovilabe::RoundedUncertainty(e.uncertaintyMinutes);
    object["visible"] = e.visible;
    AddSite(object, e.site);
    object["theory"] = std::string(jovilabe::TheoryName(e.theory));
    list.append(std::move(object));
  }
  return list;
}

// Like Events, with one more setting and a longer record. The keys are put in a fixed order, which
// the dict keeps, so moving a line here moves a key in what a script prints.
py::list Mutual(const py::handle& start, long long days, bool hidden, bool all,
                const std::optional<jovilabe::Site>& site, const std::string& theory) {
  jovilabe::Query query = QueryOf(start, days, hidden, site, theory);
  // Set here and not in QueryOf, as it concerns mutual events alone; Events leaves it at the
  // query's default.
  query.allMutual = all;
  const std::vector<jovilabe::MutualEvent> found =
      WithoutGil([&] { return jovilabe::MutualEvents(query); });
  py::list list;
  for (const jovilabe::MutualEvent& e : found) {
    // Converted once and written twice, as *_utc here and as *_local further down, in two loops
    // because other keys stand between them. The greatest phase is the one moment that is not
    // optional, so "max" is never None.
    const std::array<std::pair<const char*, py::object>, 5> moments{
        {{"start", DateTimeOrNone(e.start)},
         {"max", DateTimeOf(e.greatest)},
         {"end", DateTimeOrNone(e.end)},
         {"umbral_start", DateTimeOrNone(e.umbralStart)},
         {"umbral_end", DateTimeOrNone(e.umbralEnd)}}};
    py::dict object;
    object["kind"] = e.kind == jovilabe::MutualKind::Occultation ? "occultation" : "eclipse";
    object["actor"] = e.actor;
    object["target"] = e.target;
    object["actor_name"] = std::string(jovilabe::MoonName(e.actor));
    object["target_name"] = std::string(jovilabe::MoonName(e.target));
    for (const auto& [name, moment] : moments) {
      object[py::str(std::string(name) + "_utc")] = moment;
    }
    object["impact"] = Rounded(e.impact, 3);
    // Turned into per cent before rounding: 0.1234 gives 12.34, then 12.3. Rounded first to one
    // decimal, it would be 0.1 and come out as 10.
    object["magnitude_pct"] = Rounded(100.0 * e.magnitude, 1);
    object["flux_drop_pct"] = Rounded(100.0 * e.fluxDrop, 1);
    object["magnitude_drop"] = Rounded(e.magnitudeDrop, 2);
    object["relative_speed_km_s"] = Rounded(e.relativeSpeedKmPerS, 2);
    object["uncertainty_min"] = jovilabe::RoundedUncertainty(e.uncertaintyMinutes);
    object["visible"] = e.visible;
    object["on_disk"] = e.onDisk;
    object["possible"] = e.possible;
    object["umbral_possible"] = e.umbralPossible;
    object["in_progress"] = e.inProgress;
    for (const auto& [name, moment] : moments) {
      object[py::str(std::string(name) + "_local")] = moment;
    }
    object["zone"] = "UTC";
    object["topocentric"] = e.topocentric;
    object["minimum"] = e.minimum;
    object["minima"] = e.minima;
    // The same instants as start_utc and end_utc, under their second names.
    object["passage_start_utc"] = DateTimeOrNone(e.start);
    object["passage_end_utc"] = DateTimeOrNone(e.end);
    // An empty text means there is nothing to report and becomes None. Both branches are wrapped
    // in py::object because the conditional operator needs one common type, and none and str do
    // not convert to each other.
    object["bar_exceeds_passage"] = e.barExceedsPassage.empty()
                                        ? py::object(py::none())
                                        : py::object(py::str(e.barExceedsPassage));
    AddSite(object, e.site);
    // An absent drop becomes None instead of a number, so scripts must test for it before
    // calculating; magnitude_drop above is a plain number.
    object["target_magnitude_drop"] =
        e.targetMagnitudeDrop ? py::object(py::float_(Rounded(*e.targetMagnitudeDrop, 2)))
                              : py::object(py::none());
    object["pair_flux_drop_pct"] = Rounded(100.0 * e.pairFluxDrop, 1);
    object["quoted_drop"] = e.quotedDrop == jovilabe::QuotedDrop::Target ? "target" : "pair";
    object["limb_distance_arcsec"] = Rounded(e.limbDistanceArcsec, 1);
    // With no neighbour this stays an empty list, not None, so a script can loop over it directly.
    py::list neighbours;
    for (const jovilabe::Neighbour& n : e.neighbours) {
      py::dict neighbour;
      neighbour["moon"] = n.moon;
      neighbour["moon_name"] = std::string(jovilabe::MoonName(n.moon));
      neighbour["distance_arcsec"] = Rounded(n.distanceArcsec, 1);
      neighbours.append(std::move(neighbour));
    }
    object["neighbours"] = std::move(neighbours);
    object["sun_elongation_deg"] = Rounded(e.sunElongationDeg, 1);
    // Tested apart from e.site: these keys appear exactly when the library filled in `whole`.
    // Inside the block a missing altitude or moment is None, while the fraction is a number, 0.876
    // becoming 0.88.
    if (e.whole) {
      const auto tenth = [](const std::optional<double>& value) {
        return value ? py::object(py::float_(Rounded(*value, 1))) : py::object(py::none());
      };
      object["jupiter_altitude_start_deg"] = tenth(e.whole->jupiterAltitudeStartDeg);
      object["jupiter_altitude_end_deg"] = tenth(e.whole->jupiterAltitudeEndDeg);
      object["observable_from_utc"] = DateTimeOrNone(e.whole->observableFrom);
      object["observable_until_utc"] = DateTimeOrNone(e.whole->observableUntil);
      object["observable_from_local"] = DateTimeOrNone(e.whole->observableFrom);
      object["observable_until_local"] = DateTimeOrNone(e.whole->observableUntil);
      object["observable_fraction"] = Rounded(e.whole->observableFraction, 2);
    }
    object["theory"] = std::string(jovilabe::TheoryName(e.theory));
    list.append(std::move(object));
  }
  return list;
}

// The library's record of a mutual event from a dict of mutual(): its kind, moons, greatest
// phase and whether it is timed from a site (a dict without topocentric: from the site given,
// if any).
jovilabe::MutualEvent MutualOf(const py::dict& event, const std::optional<jovilabe::Site>& site) {
  // Checked up front so that a wrong dict gives a ValueError naming the first key it lacks;
  // indexing a missing key would end in a bare KeyError. Just these four are required, so a dict
  // written by hand will do, and other fields of the record keep their defaults.
  for (const char* key : {"kind", "actor", "target", "max_utc"}) {
    if (!event.contains(key)) {
      throw py::value_error(std::string("event: a dict of mutual() is needed; it has no ") + key);
    }
  }
  jovilabe::MutualEvent e;
  const auto kind = event["kind"].cast<std::string>();
  if (kind != "occultation" && kind != "eclipse") {
    throw py::value_error("event: kind is \"occultation\" or \"eclipse\"");
  }
  e.kind =
      kind == "occultation" ? jovilabe::MutualKind::Occultation : jovilabe::MutualKind::Eclipse;
  e.actor = event["actor"].cast<int>();
  e.target = event["target"].cast<int>();
  // Read to the whole second, which loses nothing for a dict of mutual(), whose max_utc is made
  // from a whole-second time.
  e.greatest = TimeOf(event["max_utc"], "event's max_utc");
  // The dict's own word wins, even against a site given now. Without it, a site makes an
  // occultation topocentric but not an eclipse, since one moon passing through another's shadow
  // does not depend on where the observer stands.
  e.topocentric = event.contains("topocentric")
                      ? event["topocentric"].cast<bool>()
                      : site.has_value() && e.kind == jovilabe::MutualKind::Occultation;
  // Found again on the theory it was listed on (a dict without one: the default).
  if (event.contains("theory")) {
    e.theory = TheoryOf(event["theory"].cast<std::string>(), "event's theory");
  }
  return e;
}

// TimeOf drops the fraction, so the microseconds are added back: a time ending in 00.25 s gives
// the whole second plus 250000 * 1e-6. This holds before 1970 as well, because TimeOf goes to the
// earlier second. A double near 1.7e9 has steps of about 0.24 microseconds, finer than datetime's
// own.
double SecondsOf(const py::handle& moment) {
  const jovilabe::Time whole = TimeOf(moment, "times");
  return static_cast<double>(whole.time_since_epoch().count()) +
         (moment.attr("microsecond").cast<double>() * 1e-6);
}

// For times that fall between whole seconds, such as samples and fitted moments; timedelta takes
// fractional seconds and rounds them to the microsecond.
py::object PreciseDateTimeOf(double utc) {
  return dates->epoch + dates->timedelta(0, utc);
}

// Finds the event from the few fields MutualOf takes out of the dict and returns the samples
// unrounded, unlike the figures in the lists, so they can be calculated with.
py::dict Curve(const py::dict& event, double step, const std::optional<jovilabe::Site>& site) {
  const jovilabe::MutualEvent e = MutualOf(event, site);
  const jovilabe::LightCurve curve =
      WithoutGil([&] { return jovilabe::PredictLightCurve(e, site, step); });
  // The samples carry offsets from the greatest phase, so this is the origin they are added to: an
  // offset of -90.5 is the moment 90.5 s before it.
  const double max = static_cast<double>(e.greatest.time_since_epoch().count());
  py::list samples;
  for (const jovilabe::CurveSample& s : curve.samples) {
    py::dict sample;
    sample["utc"] = PreciseDateTimeOf(max + s.secondsFromGreatest);
    sample["seconds_from_max"] = s.secondsFromGreatest;
    sample["flux_target"] = s.fluxTarget;
    sample["flux_pair"] = s.fluxPair;
    samples.append(std::move(sample));
  }
  py::dict object;
  // Actor, then "o" or "e", then target: moon 1 occulting moon 2 is "1o2".
  object["event"] = std::to_string(e.actor) +
                    (e.kind == jovilabe::MutualKind::Occultation ? "o" : "e") +
                    std::to_string(e.target);
  object["brightness_law"] = "uniform disks";
  object["target_share"] = curve.targetShare;
  object["step_s"] = step;
  object["samples"] = std::move(samples);
  object["theory"] = std::string(jovilabe::TheoryName(e.theory));
  return object;
}

// Copies the observations into C++ records first, then fits without the GIL, and returns the
// figures unrounded.
py::dict Fit(const py::dict& event, const py::sequence& times, const py::sequence& fluxes,
             const std::optional<py::sequence>& sigmas, const std::string& flux,
             const std::optional<jovilabe::Site>& site) {
  const jovilabe::MutualEvent e = MutualOf(event, site);
  if (flux != "pair" && flux != "target") {
    throw py::value_error("flux: \"pair\" or \"target\"");
  }
  // The loop below indexes all the sequences by the length of `times`. Without this test 100 times
  // with 99 fluxes would fail at the last point with an IndexError, and with 101 fluxes the
  // surplus one would be ignored in silence.
  if (py::len(times) != py::len(fluxes) || (sigmas && py::len(*sigmas) != py::len(times))) {
    throw py::value_error("times, fluxes and sigmas: give as many of each");
  }
  std::vector<jovilabe::ObservedPoint> observed;
  // The fit runs without the GIL and cannot read Python objects, so every value is converted here.
  // The points keep the order they were given in.
  for (std::size_t i = 0; i < py::len(times); ++i) {
    jovilabe::ObservedPoint p;
    p.utcSeconds = SecondsOf(times[i]);
    p.flux = fluxes[i].cast<double>();
    // Without sigmas each point keeps the record's default for its error.
    if (sigmas) {
      p.sigma = (*sigmas)[i].cast<double>();
    }
    observed.push_back(p);
  }
  // `flux` was checked above, so anything but "pair" is "target" here.
  const jovilabe::FluxOf of = flux == "pair" ? jovilabe::FluxOf::Pair : jovilabe::FluxOf::Target;
  const jovilabe::CurveFit fit =
      WithoutGil([&] { return jovilabe::FitLightCurve(e, observed, site, of); });
  py::dict object;
  object["event"] = std::to_string(e.actor) +
                    (e.kind == jovilabe::MutualKind::Occultation ? "o" : "e") +
                    std::to_string(e.target);
  object["predicted_max_utc"] = PreciseDateTimeOf(fit.predictedGreatestUtc);
  object["observed_max_utc"] = PreciseDateTimeOf(fit.observedGreatestUtc);
  object["o_minus_c_s"] = fit.oMinusCSeconds;
  object["sigma_s"] = fit.sigmaSeconds;
  object["depth_ratio"] = fit.depthRatio;
  object["depth_ratio_sigma"] = fit.depthRatioSigma;
  object["baseline_slope_per_hour"] = fit.baselineSlopePerHour;
  object["rms"] = fit.rms;
  object["chi2"] = fit.chi2;
  object["degrees_of_freedom"] = fit.degreesOfFreedom;
  // Tells a script whether the standard errors rest on the sigmas passed in or on the scatter of
  // the residuals.
  object["errors"] = fit.sigmasGiven ? "given" : "from the residuals";
  // The number of points handed to the fit.
  object["points"] = observed.size();
  object["flux"] = flux;
  return object;
}

// Builds a query of its own, as the Red Spot takes a longitude and its uncertainty but neither a
// theory nor the hidden flag.
py::list RedSpot(const py::handle& start, long long days, double longitude,
                 double longitudeUncertainty, const std::optional<jovilabe::Site>& site) {
  jovilabe::RedSpotQuery query;
  query.span = jovilabe::DaysFrom(TimeOf(start, "start"), days);
  query.longitudeDeg = longitude;
  query.longitudeUncertaintyDeg = longitudeUncertainty;
  query.site = site;
  const std::vector<jovilabe::RedSpotTransit> found =
      WithoutGil([&] { return jovilabe::RedSpotTransits(query); });
  py::list list;
  for (const jovilabe::RedSpotTransit& t : found) {
    py::dict object;
    PutUtcMoment(object, t.time);
    object["system2_longitude_deg"] = t.longitudeDeg;
    object["uncertainty_min"] = jovilabe::RoundedUncertainty(t.uncertaintyMinutes);
    AddSite(object, t.site);
    list.append(std::move(object));
  }
  return list;
}

py::list ChartSamples(const py::handle& start, long long days, int step) {
  // ChartDaysFrom, not the DaysFrom of the searches: a chart has its own, much shorter limit on
  // days.
  const jovilabe::Span span = jovilabe::ChartDaysFrom(TimeOf(start, "start"), days);
  const std::vector<jovilabe::ChartSample> found =
      WithoutGil([&] { return jovilabe::ChartSamples(span, step); });
  // The offsets to a ten-thousandth of a radius, as the command line's JSON gives them.
  constexpr int OffsetDecimals = 4;
  const auto offset = [](const std::optional<double>& value) {
    // None where there is no shadow to place; otherwise four decimals, so 5.90556 becomes 5.9056.
    return value ? py::object(py::float_(Rounded(*value, OffsetDecimals))) : py::object(py::none());
  };
  py::list list;
  for (const jovilabe::ChartSample& sample : found) {
    py::list moons;
    for (std::size_t i = 0; i < sample.moons.size(); ++i) {
      const jovilabe::ChartMoon& m = sample.moons.at(i);
      py::dict moon;
      // The moon's number is its place in the array plus one, so the library's order, Io first,
      // must hold.
      moon["moon"] = i + 1;
      moon["x"] = Rounded(m.x, OffsetDecimals);
      moon["y"] = Rounded(m.y, OffsetDecimals);
      moon["state"] = std::string(jovilabe::ChartStateName(m.state));
      moon["shadow_x"] = offset(m.shadowX);
      moon["shadow_y"] = offset(m.shadowY);
      // Taken from shadowX alone, which relies on shadowX and shadowY being set together or not at
      // all.
      moon["shadow_on_disk"] = m.shadowX.has_value();
      moons.append(std::move(moon));
    }
    py::dict object;
    const py::object utc = DateTimeOf(sample.time);
    object["utc"] = utc;
    object["local"] = utc;
    object["moons"] = std::move(moons);
    list.append(std::move(object));
  }
  return list;
}

// Shared by a moon and its shadow, so both have the same keys. The pixel position is a dict of its
// own, because its x and y would clash with those in Jupiter radii.
py::dict Marker(const jovilabe::StripMarker& marker) {
  py::dict pixel;
  pixel["x"] = marker.pixelX;
  pixel["y"] = marker.pixelY;
  py::dict object;
  object["x"] = marker.x;
  object["y"] = marker.y;
  object["layer"] = marker.layer;
  object["in_front_of_jupiter"] = marker.inFrontOfJupiter;
  object["pixel"] = pixel;
  return object;
}

py::dict MoonsAt(const py::handle& moment, bool precise) {
  const jovilabe::Time time = TimeOf(moment, "moment");
  // Declared outside the block below so that the results outlive it. They are plain C++ values,
  // filled while the GIL is released.
  jovilabe::StripMoons strip;
  std::array<jovilabe::ForecastMoon, 4> forecast{};
  {
    // Covers both calls with a single release. The closing brace takes the GIL back, which must
    // happen before the first py::list is made.
    const py::gil_scoped_release unlocked;
    // `precise` changes just where the strip's markers are put; the forecast's own figures are
    // computed and returned either way.
    strip = precise ? jovilabe::StripMoonsByForecastAt(time) : jovilabe::StripMoonsAt(time);
    forecast = jovilabe::ForecastMoonsAt(time);
  }
  py::list moons;
  for (std::size_t i = 0; i < 4; ++i) {
    const jovilabe::ForecastMoon& f = forecast.at(i);
    py::dict theory;
    theory["distance_from_earth_radii"] = f.distanceFromEarthRadii;
    theory["distance_from_sun_radii"] = f.distanceFromSunRadii;
    theory["transiting"] = f.transiting;
    theory["occulted"] = f.occulted;
    theory["shadow_on_disk"] = f.shadowOnDisk;
    theory["eclipsed"] = f.eclipsed;
    py::dict moon;
    moon["moon"] = i + 1;
    // MoonName counts from 1, the array from 0.
    moon["name"] = std::string(jovilabe::MoonName(static_cast<int>(i + 1)));
    moon["satellite"] = Marker(strip.moons.at(i));
    moon["shadow"] = Marker(strip.shadows.at(i));
    moon["forecast"] = theory;
    moons.append(std::move(moon));
  }
  py::dict object;
  // The strip's own time, the one its markers and julian_date belong to, rather than the argument.
  object["utc"] = DateTimeOf(strip.time);
  object["julian_date"] = strip.julianDate;
  object["moons"] = moons;
  return object;
}

}  // namespace

// Runs at import. The datetime pieces have to be in place before any function can be called, and
// the epoch after the class and the UTC zone it is made from.
PYBIND11_MODULE(jovilabe, m) {
  m.doc() =
      "Jupiter's Galilean moons: their events, mutual events, the Red Spot's transits and the "
      "chart's samples, as the command line jovilabe lists them.\n\n"
      "Every search returns a list of dicts with the keys and values of the command line's "
      "JSON for the same span in UTC (jovilabe events --utc --format json, mutual, grs, the "
      "samples of chart); its "
      "times are timezone-aware datetime objects in UTC. Moments given must be aware "
      "datetimes. Bad values raise ValueError with the command line's words.";
  dates = new DateTimeModule;  // kept for the process, as the module is
  const py::module_ datetime = py::module_::import("datetime");
  dates->datetime = datetime.attr("datetime");
  dates->timedelta = datetime.attr("timedelta");
  dates->utc = datetime.attr("timezone").attr("utc");
  dates->epoch = dates->datetime(1970, 1, 1, py::arg("tzinfo") = dates->utc);
  dates->timegm = py::module_::import("calendar").attr("timegm");

  // Turns the library's InvalidInput into ValueError with its text unchanged. Any other exception
  // leaves the rethrow uncaught and passes on to pybind11's remaining translators. WithoutGil has
  // taken the GIL back by then, which PyErr_SetString needs.
  py::register_exception_translator([](std::exception_ptr error) {
    try {
      if (error) {
        std::rethrow_exception(error);
      }
    } catch (const jovilabe::InvalidInput& bad) {
      PyErr_SetString(PyExc_ValueError, bad.what());
    }
  });
  m.attr("__version__") = std::string(jovilabe::Version());

  // Registered before the functions that take it, so that pybind11 can write the Python name in
  // their signatures instead of the C++ type's.
  py::class_<jovilabe::Site>(m, "Site",
                             "An observing site: latitude (-90 to 90, north positive), longitude "
                             "(-180 to 180, east positive) and elevation (-500 to 9000 metres).")
      .def(py::init([](double lat, double lon, double elevation) {
             // The check is part of construction and the properties are read-only, so a Site in
             // Python keeps the values CheckSite accepted.
             const jovilabe::Site site{lat, lon, elevation};
             jovilabe::CheckSite(site);
             return site;
           }),
           py::arg("lat"), py::arg("lon"), py::arg("elevation") = 0.0,
           "Site(lat, lon, elevation=0.0); ValueError for a value out of its range.")
      .def_property_readonly("lat", [](const jovilabe::Site& s) { return s.latitudeDeg; })
      .def_property_readonly("lon", [](const jovilabe::Site& s) { return s.longitudeDeg; })
      .def_property_readonly("elevation", [](const jovilabe::Site& s) { return s.elevationM; })
      .def("__repr__", [](const jovilabe::Site& s) {
        // Python's own repr of a float gives the shortest digits that read back to the same value,
        // so 48.1 prints as 48.1, where std::to_string would give 48.100000.
        return "jovilabe.Site(lat=" + py::repr(py::float_(s.latitudeDeg)).cast<std::string>() +
               ", lon=" + py::repr(py::float_(s.longitudeDeg)).cast<std::string>() +
               ", elevation=" + py::repr(py::float_(s.elevationM)).cast<std::string>() + ")";
      });

  // The arguments after kw_only must be named by the caller, so more can be added without breaking
  // positional calls. None for the site arrives as an empty optional through pybind11/stl.h. The
  // defaults are repeated in the help text's first line: change both together.
  m.def("events", &Events, py::arg("start"), py::arg("days") = 7, py::kw_only(),
        py::arg("hidden") = false, py::arg("site") = py::none(), py::arg("theory") = "l1.2+jup365",
        R"(events(start, days=7, *, hidden=False, site=None, theory="l1.2+jup365") -> list of dict

The moons' transits, shadow transits, eclipses and occultations from start (an aware
datetime) for days whole days of 24 hours (1 to 36525), in time order: what
`jovilabe events --utc --format json` lists for the same span.

Each dict has the keys utc and local (aware datetimes in UTC), zone ("UTC"), moon (1 Io to
4 Callisto), moon_name, event ("transit_start", "transit_end", "shadow_start",
"shadow_end", "eclipse_disappear", "eclipse_reappear", "occultation_disappear",
"occultation_reappear"), uncertainty_min (half the error bar, minutes) and visible; with a
site (jovilabe.Site) also jupiter_altitude_deg, jupiter_azimuth_deg, sun_altitude_deg and
observable, then theory. hidden=True also lists the events that cannot be seen from the
Earth. theory="l1.2" computes the moons on the published L1.2 alone instead of L1.2 corrected
to JPL's JUP365, as --theory.

Raises ValueError for a naive datetime, a span outside 1130-04-05 to 2762-09-26 or days out
of range. The search runs without the GIL.)");
  m.def(
      "mutual", &Mutual, py::arg("start"), py::arg("days") = 7, py::kw_only(),
      py::arg("hidden") = false, py::arg("all") = false, py::arg("site") = py::none(),
      py::arg("theory") = "l1.2+jup365",
      R"(mutual(start, days=7, *, hidden=False, all=False, site=None, theory="l1.2+jup365") -> list of dict

The moons' mutual occultations and eclipses whose greatest phase falls in the span, after
those under way at its start (in_progress), as `jovilabe mutual --utc --format json` lists
them; all=True adds the passages that take less than 1 % of the target's light, as --all.

Each dict has kind ("occultation" or "eclipse"), actor and target (moon numbers),
actor_name, target_name, start_utc, max_utc, end_utc, umbral_start_utc, umbral_end_utc
(aware datetimes in UTC, None where there is none), impact, magnitude_pct, flux_drop_pct,
magnitude_drop, relative_speed_km_s, uncertainty_min, visible, on_disk, possible,
umbral_possible, in_progress, the same moments as *_local, zone ("UTC"), topocentric, minimum,
minima, passage_start_utc, passage_end_utc, bar_exceeds_passage and, with a site, the
altitudes at the greatest phase and observable; then target_magnitude_drop (None where the
target loses all its light), pair_flux_drop_pct (the pair's combined light lost), quoted_drop
("target" for an eclipse, "pair" for an occultation: the drop the field quotes),
limb_distance_arcsec (the target from Jupiter's limb, negative on the disk), neighbours (a
list of dicts moon, moon_name, distance_arcsec: the other moons within 10 arcseconds),
sun_elongation_deg and, with a site, jupiter_altitude_start_deg, jupiter_altitude_end_deg,
observable_from_utc, observable_until_utc (the longest observable stretch of the whole event,
None when none), the same as *_local and observable_fraction, then theory (as events()). The
search runs without the GIL.)");
  // `longitude` has no default although it follows `days`, which has one; Python allows that for
  // keyword-only arguments, and so a call without it is a TypeError.
  m.def("grs", &RedSpot, py::arg("start"), py::arg("days") = 7, py::kw_only(), py::arg("longitude"),
        py::arg("longitude_uncertainty") = 1.0, py::arg("site") = py::none(),
        R"(grs(start, days=7, *, longitude, longitude_uncertainty=1.0, site=None) -> list of dict

The Great Red Spot's transits of the central meridian for its System II longitude (0 to
360 degrees, known to within longitude_uncertainty degrees), as
`jovilabe grs --utc --format json` lists them: utc, local, zone, system2_longitude_deg,
uncertainty_min and, with a site, the altitudes and observable. The search runs without the
GIL.)");
  // `step` is in seconds here, but in minutes for chart_samples.
  m.def("curve", &Curve, py::arg("event"), py::kw_only(), py::arg("step") = 1.0,
        py::arg("site") = py::none(),
        R"(curve(event, *, step=1.0, site=None) -> dict

The predicted light curve of a mutual event (a dict of mutual()), as `jovilabe curve
--format json`: event ("1e2"), brightness_law, target_share, step_s and samples, each with
utc (an aware datetime), seconds_from_max, flux_target and flux_pair, then theory (the
event's, on which it is found again). An occultation listed with a site (topocentric) is drawn
as seen from it: give the same site (jovilabe.Site). Raises ValueError for an event the search
does not find at its greatest phase, an occultation given without the site it was listed from
(or with one when it was listed without), or a step outside 0.1 to 600 s.)");
  // times, fluxes and sigmas must be real sequences, such as lists or tuples: Fit needs their
  // length and indexes them, so a generator is refused.
  m.def("fit", &Fit, py::arg("event"), py::arg("times"), py::arg("fluxes"), py::kw_only(),
        py::arg("sigmas") = py::none(), py::arg("flux") = "pair", py::arg("site") = py::none(),
        R"(fit(event, times, fluxes, *, sigmas=None, flux="pair", site=None) -> dict

Fits the predicted light curve of a mutual event (a dict of mutual()) to observations (aware
datetimes and fluxes, optionally their standard errors; flux "pair" for both moons in the
aperture, "target" for the target alone), as `jovilabe fit`: event, predicted_max_utc,
observed_max_utc, o_minus_c_s, sigma_s, depth_ratio, depth_ratio_sigma,
baseline_slope_per_hour, rms, chi2, degrees_of_freedom, errors, points and flux. An
occultation listed with a site is predicted as seen from it, the site given as curve() takes
it. Raises ValueError, in the command's words, for observations it cannot fit.)");
  m.def("chart_samples", &ChartSamples, py::arg("start"), py::arg("days") = 7, py::kw_only(),
        py::arg("step") = 10,
        R"(chart_samples(start, days=7, *, step=10) -> list of dict

The moons' chart from start (an aware datetime) for days whole days of 24 hours (1 to 62):
a sample every step minutes (1 to 60), as the samples of
`jovilabe chart --utc --format json --step` for the same span.

Each dict has utc and local (aware datetimes in UTC) and moons, a list of four dicts (Io
first) with moon (1 to 4), x and y (the moon's offsets from the disk's centre in Jupiter's
equatorial radii as seen from the Earth, x toward the west, y north, to 1e-4), state
("visible", "transit" in front of the disk, "behind" occulted by it, "eclipsed" in Jupiter's
shadow), shadow_x and shadow_y (the moon's shadow on the disk, None while it falls elsewhere)
and shadow_on_disk. A state changes between two samples only where events(hidden=True) lists
that moon's contact. The samples do not depend on a site, so none is taken.

Raises ValueError for a naive datetime, days or step out of range, or a span outside
1130-04-05 to 2762-09-26. The sampling runs without the GIL.)");
  m.def("moons_at", &MoonsAt, py::arg("moment"), py::kw_only(), py::arg("precise") = false,
        R"(moons_at(moment, *, precise=False) -> dict

The moons at an aware datetime: utc, julian_date, and for each moon (moon, name) its marker
and its shadow's as the window's strip draws them (satellite and shadow: x and y in
Jupiter radii, layer, in_front_of_jupiter and pixel, as `jovilabe at --format json` gives
them; with precise, where the forecast's theory puts them, as `jovilabe at --precise` gives
them) and the forecast's theory's place (forecast: distance_from_earth_radii,
distance_from_sun_radii, transiting, occulted, shadow_on_disk, eclipsed).)");
}
