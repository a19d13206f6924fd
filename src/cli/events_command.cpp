#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "events/event_listing.hpp"
#include "io/writers.hpp"

namespace jovilabe::cli {

void RunEvents(const EventsOptions& options, const CommandInput& input, std::ostream& out) {
  const io::ZoneRules zone = ChooseZone(options.zone, input);
  const auto [from, to] = Span(options.span, zone, input.surroundings.nowUtc);
  if (options.limits.observableOnly) {
    io::NeedSiteFor(input.site, "--observable");
  }
  // Every event is searched for; the writer keeps what the options ask for, so a calendar can
  // join a passage's contacts across the hidden ones.
  events::SearchOptions search;
  search.includeHidden = true;
  search.theory = TheoryOf(options.theory);
  if (!options.moons.empty()) {
    search.moons = {false, false, false, false};
    for (const int moon : options.moons) {
      search.moons.at(static_cast<std::size_t>(moon - 1)) = true;
    }
  }
  const io::EventSpan span{from, to, options.hidden, options.limits.observableOnly};
  const std::unique_ptr<io::ListWriter<io::ListedEvent>> writer =
      io::EventsWriter(options.output.format, out, {zone, input.site, span, input.surroundings});
  events::ListEventsInParts(from, to, search,
                            {input.site, options.limits.limits, false, nullptr, search.theory},
                            [&](std::span<const io::ListedEvent> part) {
                              writer->Add(part);
                              return out.good();
                            });
  writer->Finish();
}

}  // namespace jovilabe::cli
