/*
 * Turns computed light curves and fits into Plot values: series of points, marks, a band and axis
 * labels. One builder shows a prediction with its contacts, the other sets observations against
 * the fitted and the predicted curve, with residuals in a lower panel. Both share the title and
 * the time axis. Positions along the axis stay in UTC seconds throughout, event times in TT are
 * converted when a mark is made, and the time zone affects only the text of the labels.
 */
#include "plots/curve_plots.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "events/satellite_events.hpp"
#include "events/time_conversion.hpp"
#include "io/civil_time.hpp"

namespace jovilabe::plots {

namespace {

using events::MutualKind;

QString MoonName(int moon) {
  // Moons are numbered from 1; any number outside the table makes at() throw. Only the pointer is
  // passed on, so the names must end in a null character.
  return QString::fromUtf8(events::MoonNames.at(static_cast<std::size_t>(moon - 1)).data());
}

QString Title(const events::FoundMutual& f) {
  // Moon 1 occulting moon 2 starts the title with "1o2", and an eclipse has "e" in the middle.
  // Each arg call fills the lowest place still open, so the calls must keep this order; the last
  // one fills the remaining three together.
  return QStringLiteral("%1%2%3  %4 %5 %6")
      .arg(f.actor)
      .arg(f.kind == MutualKind::Occultation ? QStringLiteral("o") : QStringLiteral("e"))
      .arg(f.target)
      .arg(MoonName(f.actor),
           f.kind == MutualKind::Occultation ? QStringLiteral("occults")
                                             : QStringLiteral("eclipses"),
           MoonName(f.target));
}

// Tick labels in the zone: HH:MM, with seconds when the ticks are closer than a minute.
void SetTimeAxis(Plot& plot, const io::ZoneRules& zone, double around) {
  // The date and the zone's abbreviation are those at the moment given, and they stand for the
  // whole axis, even if it runs past midnight or a clock change. The tick labels look up the
  // offset for their own time.
  const auto abbreviation = zone.AbbreviationAt(static_cast<std::int64_t>(around));
  const io::CivilTime day =
      io::CivilFromSeconds(zone.ToLocal(static_cast<std::int64_t>(around)).localSeconds);
  plot.timeTitle = QStringLiteral("%1-%2-%3, %4")
                       .arg(day.year, 4, 10, QLatin1Char('0'))
                       .arg(day.month, 2, 10, QLatin1Char('0'))
                       .arg(day.day, 2, 10, QLatin1Char('0'))
                       .arg(QString::fromStdString(abbreviation));
  // The zone is captured by value because the plot keeps this function after SetTimeAxis has
  // returned; a reference could be left dangling.
  plot.timeLabel = [zone](double utc, double tick) {
    const io::CivilTime t = io::CivilFromSeconds(
        zone.ToLocal(static_cast<std::int64_t>(std::llround(utc))).localSeconds);
    QString text = QStringLiteral("%1:%2")
                       .arg(t.hour, 2, 10, QLatin1Char('0'))
                       .arg(t.minute, 2, 10, QLatin1Char('0'));
    // The tick argument is the spacing between ticks in seconds: at 30 a label reads 21:04:30, at
    // 60 it reads 21:04.
    if (tick < 60.0) {
      text += QStringLiteral(":%1").arg(t.second, 2, 10, QLatin1Char('0'));
    }
    return text;
  };
}

// The contacts and the greatest phase; of one minimum of several, "max 1", "umbra 1".
void AddContacts(Plot& plot, const events::MutualEvent& e) {
  const events::FoundMutual& f = e.found;
  const auto mark = [&](const std::optional<double>& tt, const QString& label) {
    // A contact that does not occur, such as the umbra's in a purely penumbral event, has no time
    // and gets no mark.
    if (tt) {
      plot.marks.push_back({events::UtcSecondsFromTt(*tt), label});
    }
  };
  // The number appears only when the passage has several minima. Start and end go without it in
  // any case.
  const QString number = f.minima > 1 ? QStringLiteral(" %1").arg(f.minimum) : QString();
  mark(f.startTt, QStringLiteral("start"));
  mark(f.coreStartTt, QStringLiteral("umbra") + number);
  plot.marks.push_back({events::UtcSecondsFromTt(f.maxTt), QStringLiteral("max") + number});
  mark(f.coreEndTt, QStringLiteral("umbra") + number);
  mark(f.endTt, QStringLiteral("end"));
}

// Another minimum of the same passage: its greatest phase and umbral contacts, drawn apart.
void AddOtherMinimum(Plot& plot, const events::MutualEvent& e) {
  const events::FoundMutual& f = e.found;
  const QString number = QStringLiteral(" %1").arg(f.minimum);
  // The greatest phase always exists, but it is wrapped in an optional so that the three pairs
  // have one type, which the braced list needs.
  for (const auto& [tt, label] : {std::pair{f.coreStartTt, QStringLiteral("umbra")},
                                  std::pair{std::optional<double>(f.maxTt), QStringLiteral("max")},
                                  std::pair{f.coreEndTt, QStringLiteral("umbra")}}) {
    if (tt) {
      plot.marks.push_back({events::UtcSecondsFromTt(*tt), label + number, true});
    }
  }
}

}  // namespace

Plot CurvePlot(const events::LightCurve& curve, const io::ZoneRules& zone,
               std::span<const events::MutualEvent> otherMinima) {
  const events::MutualEvent& e = curve.event;
  Plot plot;
  plot.title = Title(e.found) + QStringLiteral(": predicted light curve");
  plot.main.axisTitle = QStringLiteral("flux (1 outside the event)");
  Series target{
      QStringLiteral("%1 alone").arg(MoonName(e.found.target)), QColor(200, 60, 30), {}, false};
  Series pair{
      QStringLiteral("%1 and %2 together").arg(MoonName(e.found.actor), MoonName(e.found.target)),
      QColor(30, 90, 200),
      {},
      false};
  target.points.reserve(curve.samples.size());
  pair.points.reserve(curve.samples.size());
  for (const events::CurveSample& s : curve.samples) {
    target.points.emplace_back(s.utc, s.fluxTarget);
    pair.points.emplace_back(s.utc, s.fluxPair);
  }
  plot.main.series = {target, pair};
  AddContacts(plot, e);
  // These should be the passage's other minima only: if the curve's own event were among them, it
  // would be marked twice.
  for (const events::MutualEvent& other : otherMinima) {
    AddOtherMinimum(plot, other);
  }
  const double max = events::UtcSecondsFromTt(e.found.maxTt);
  // The uncertainty is in minutes and the axis in seconds: 0.5 minutes gives 30 seconds on each
  // side, a band 60 seconds wide.
  const double bar = 60.0 * e.uncertaintyMinutes;
  plot.band = Band{max - bar, max + bar, QStringLiteral("error bar")};
  SetTimeAxis(plot, zone, max);
  return plot;
}

Plot FitPlot(const events::LightCurve& predicted, const events::ObservedCurve& observed,
             const events::FitResult& fit, events::FluxOf flux, const io::ZoneRules& zone) {
  const events::MutualEvent& e = predicted.event;
  Plot plot;
  plot.title = Title(e.found) + QStringLiteral(": observed and fitted, O-C %1 s ± %2 s")
                                    .arg(fit.shiftSeconds, 0, 'f', 1)
                                    .arg(fit.sigmaSeconds, 0, 'f', 1);
  plot.main.axisTitle = QStringLiteral("flux over the fitted baseline");
  Series data{QStringLiteral("observed"), QColor(90, 90, 90), {}, true};
  Series model{QStringLiteral("fit"), QColor(200, 60, 30), {}, false};
  Series theory{QStringLiteral("predicted"), QColor(30, 90, 200, 150), {}, false};
  Series residuals{QString(), QColor(90, 90, 90), {}, true};
  // The model has one value for each observation, matched by index; stopping at the shorter list
  // keeps both reads in bounds.
  for (std::size_t i = 0; i < observed.points.size() && i < fit.model.size(); ++i) {
    const events::ObservedPoint& p = observed.points[i];
    // The fitted level outside the event, which may drift with time: a baseline of 2 with a slope
    // of 0.0001 per second is 2.02 at 100 seconds after midUtc. Dividing by it brings
    // observations, model and residuals to the prediction's scale, where 1 is the unobscured flux.
    const double level = fit.baseline * (1.0 + (fit.slopePerSecond * (p.utc - fit.midUtc)));
    data.points.emplace_back(p.utc, p.flux / level);
    model.points.emplace_back(p.utc, fit.model[i] / level);
    residuals.points.emplace_back(p.utc, (p.flux - fit.model[i]) / level);
  }
  const double first = observed.points.empty() ? 0.0 : observed.points.front().utc;
  const double last = observed.points.empty() ? 0.0 : observed.points.back().utc;
  for (const events::CurveSample& s : predicted.samples) {
    // The prediction is cut to the observed times, so that it does not stretch the plot beyond the
    // data. It is drawn at its own predicted times, which leaves its offset from the fitted curve
    // visible.
    if (s.utc >= first && s.utc <= last) {
      // The flux must be the one that was fitted, or the prediction would show a different depth
      // from the data.
      theory.points.emplace_back(s.utc, flux == events::FluxOf::Pair ? s.fluxPair : s.fluxTarget);
    }
  }
  plot.main.series = {data, theory, model};
  plot.lower = Panel{QStringLiteral("residual"), {residuals}, true};
  plot.marks.push_back({fit.predictedMaxUtc, QStringLiteral("C")});
  plot.marks.push_back({fit.observedMaxUtc, QStringLiteral("O")});
  plot.band = Band{fit.observedMaxUtc - fit.sigmaSeconds, fit.observedMaxUtc + fit.sigmaSeconds,
                   QStringLiteral("1 sigma")};
  SetTimeAxis(plot, zone, fit.observedMaxUtc);
  return plot;
}

}  // namespace jovilabe::plots
