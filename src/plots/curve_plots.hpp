#pragma once

#include <span>

#include "events/curve_fit.hpp"
#include "events/light_curve.hpp"
#include "io/zone.hpp"
#include "plots/plot.hpp"

namespace jovilabe::plots {

// A predicted light curve: the target's and the pair's flux, the contacts and the greatest
// phase marked, the error bar of the times shaded, the time axis in the zone. Of a passage
// with several minima, `otherMinima` (the others than the curve's event) get their greatest
// phase and umbral contacts marked too, apart, and every minimum's marks its number.
Plot CurvePlot(const events::LightCurve& curve, const io::ZoneRules& zone,
               std::span<const events::MutualEvent> otherMinima = {});

// A fit: the observations and the fitted curve over the fitted baseline, the prediction
// unshifted, the residuals below; the predicted (C) and observed (O) greatest phase marked and
// the observed one's 1-sigma shaded.
Plot FitPlot(const events::LightCurve& predicted, const events::ObservedCurve& observed,
             const events::FitResult& fit, events::FluxOf flux, const io::ZoneRules& zone);

}  // namespace jovilabe::plots
