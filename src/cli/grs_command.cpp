#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "events/event_listing.hpp"
#include "io/messages.hpp"
#include "io/writers.hpp"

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
  const io::EventSpan span{from, to, false, options.limits.observableOnly};
  const std::unique_ptr<io::ListWriter<io::ListedTransit>> writer =
      io::TransitsWriter(options.output.format, out, {zone, input.site, span, input.surroundings});
  events::ListTransitsInParts(
      from, to, longitude, options.longitudeUncertainty,
      {input.site, options.limits.limits, false, nullptr, TheoryOf(options.theory)},
      [&](std::span<const io::ListedTransit> part) {
        writer->Add(part);
        return out.good();
      });
  writer->Finish();
}

}  // namespace jovilabe::cli
