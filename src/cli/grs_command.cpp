#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "cli/messages.hpp"
#include "cli/writers.hpp"
#include "events/event_listing.hpp"

namespace jovilabe::cli {

std::string RunRedSpot(const RedSpotOptions& options, const CommandInput& input) {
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
  const ChosenZone chosen(options.zone, input.surroundings);
  const ZoneRules zone = chosen.Rules();
  const auto [from, to] = Span(options.span, zone, input.surroundings.nowUtc);
  if (options.limits.observableOnly) {
    NeedSiteFor(input.site, "--observable");
  }
  const std::vector<ListedTransit> list =
      events::ListTransits(from, to, longitude, options.longitudeUncertainty,
                           {input.site, options.limits.limits, options.limits.observableOnly});
  return WriteList(
      options.output.format, list,
      {zone, input.site, {from, to, false, options.limits.observableOnly}, input.surroundings});
}

}  // namespace jovilabe::cli
