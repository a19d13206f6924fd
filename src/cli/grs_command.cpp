#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "io/messages.hpp"
#include "io/writers.hpp"
#include "jovilabe/jovilabe.hpp"

namespace jovilabe::cli {

void RunRedSpot(const RedSpotOptions& options, const CommandInput& input, std::ostream& out) {
  double longitude = 0;
  if (options.longitude) {
    longitude = io::RedSpotLongitude(*options.longitude, "--longitude", input.sources);
  } else if (input.siteOptions.redSpotLongitude) {
    longitude =
        io::RedSpotLongitude(*input.siteOptions.redSpotLongitude, "--grs-longitude", input.sources);
  } else {
    throw io::BadInput{
        "grs needs the Red Spot's System II longitude: give --grs-longitude L, or put "
        "grs-longitude in the configuration file (observers publish the spot's current "
        "longitude; it drifts)"};
  }
  const io::ZoneRules zone = ChooseZone(options.zone, input);
  const auto [from, to] = Span(options.span, zone, input.surroundings.nowUtc);
  if (options.limits.observableOnly) {
    io::NeedSiteFor(input.site, "--observable");
  }
  jovilabe::RedSpotQuery query;
  query.span = QuerySpan(from, to);
  query.longitudeDeg = longitude;
  query.longitudeUncertaintyDeg = options.longitudeUncertainty;
  query.site = input.site;
  query.limits = options.limits.limits;
  const io::EventSpan span{from, to, false, options.limits.observableOnly};
  const std::unique_ptr<io::ListWriter<jovilabe::RedSpotTransit>> writer =
      io::TransitsWriter(options.output.format, out, {zone, input.site, span, input.surroundings});
  jovilabe::RedSpotTransitsInParts(query, [&](std::span<const jovilabe::RedSpotTransit> part) {
    writer->Add(part);
    return out.good();
  });
  writer->Finish();
}

}  // namespace jovilabe::cli
