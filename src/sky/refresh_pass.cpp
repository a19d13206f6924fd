#include "sky/refresh_pass.hpp"

#include "clock/number_text.hpp"

namespace jovilabe {

RefreshPass ComputeRefreshPass(const DateTimeFields& fields, std::int32_t bias) noexcept {
  RefreshPass pass{};
  pass.scales = ComputeTimeScales(fields.Year, fields.Month, fields.Day, fields.Hour, fields.Minute,
                                  fields.Second, bias);
  pass.geometry = ComputeJupiterGeometry(pass.scales.d);
  pass.satellites = ComputeSatellites(pass.scales.d, pass.geometry);
  pass.layers = ComputeLayers(pass.satellites);
  pass.plan = PlanScene(pass.satellites, pass.layers);
  return pass;
}

std::array<std::string, 13> TraceLines(const RefreshPass& pass, std::string_view decimalPoint) {
  const JupiterGeometry& g = pass.geometry;
  const LayerSet& layers = pass.layers;
  const auto layer = [](const char* label, std::int32_t value) {
    return std::string(label) + std::to_string(value);
  };
  return {
      "JD(율리우스력): " + FixedText(pass.scales.JD0, 6, decimalPoint) + "\r\n",
      "System II longitude(°): " + std::to_string(g.Omega2Rounded),
      "Distance(a.u): " + FixedText(g.DistanceRounded, 2, decimalPoint),
      "Angular size(arcsec): " + FixedText(g.AngularSizeRounded, 2, decimalPoint),
      "Magnitude: " + FixedText(g.MagnitudeRounded, 2, decimalPoint),
      layer("Io layer: ", layers.SatLayer[0]),
      layer("europa layer: ", layers.SatLayer[1]),
      layer("ganymede layer: ", layers.SatLayer[2]),
      layer("callisto layer: ", layers.SatLayer[3]),
      layer("Io shadow layer: ", layers.ShadowLayer[0]),
      layer("europa shadow layer: ", layers.ShadowLayer[1]),
      layer("ganymede shadow layer: ", layers.ShadowLayer[2]),
      layer("callisto shadow layer: ", layers.ShadowLayer[3]),
  };
}

}  // namespace jovilabe
