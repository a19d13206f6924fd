#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "cli/writers.hpp"
#include "events/event_listing.hpp"

namespace jovilabe::cli {

std::string RunEvents(const EventsOptions& options, const CommandInput& input) {
  const ChosenZone chosen(options.zone, input.surroundings);
  const ZoneRules zone = chosen.Rules();
  const auto [from, to] = Span(options.span, zone, input.surroundings.nowUtc);
  if (options.limits.observableOnly) {
    NeedSiteFor(input.site, "--observable");
  }
  events::SearchOptions search;
  search.includeHidden = options.hidden;
  if (!options.moons.empty()) {
    search.moons = {false, false, false, false};
    for (const int moon : options.moons) {
      search.moons.at(static_cast<std::size_t>(moon - 1)) = true;
    }
  }
  const std::vector<ListedEvent> list = events::ListEvents(
      from, to, search, {input.site, options.limits.limits, options.limits.observableOnly});
  return WriteList(options.output.format, list,
                   {zone,
                    input.site,
                    {from, to, options.hidden, options.limits.observableOnly},
                    input.surroundings});
}

}  // namespace jovilabe::cli
