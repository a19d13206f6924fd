#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "cli/messages.hpp"
#include "cli/writers.hpp"
#include "events/event_listing.hpp"

namespace jovilabe::cli {

void RunRedSpot(const RedSpotOptions& options, const CommandInput& input, std::ostream& out) {
  double longitude = 0;
  if (options.longitude) {
    longitude = RedSpotLongitude(*options.longitude, "--longitude", input.sources);
  } else if (input.siteOptions.redSpotLongitude) {
    longitude =
        RedSpotLongitude(*input.siteOptions.redSpotLongitude, "--grs-longitude", input.sources);
  } else {
    throw BadInput{
        "grs needs the Red Spot's System II longitude: give --grs-longitude L, or put "
        "grs-longitude in the configuration file (observers publish the spot's current "
        "longitude; it drifts)"};
  }
  const ZoneRules zone = ChooseZone(options.zone, input);
  const auto [from, to] = Span(options.span, zone, input.surroundings.nowUtc);
  if (options.limits.observableOnly) {
    NeedSiteFor(input.site, "--observable");
  }
  const EventSpan span{from, to, false, options.limits.observableOnly};
  const std::unique_ptr<ListWriter<ListedTransit>> writer =
      TransitsWriter(options.output.format, out, {zone, input.site, span, input.surroundings});
  events::ListTransitsInParts(from, to, longitude, options.longitudeUncertainty,
                              {input.site, options.limits.limits, false},
                              [&](std::span<const ListedTransit> part) {
                                writer->Add(part);
                                return out.good();
                              });
  writer->Finish();
}

}  // namespace jovilabe::cli
