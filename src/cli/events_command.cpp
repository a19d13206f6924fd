#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "io/writers.hpp"
#include "jovilabe/jovilabe.hpp"

namespace jovilabe::cli {

void RunEvents(const EventsOptions& options, const CommandInput& input, std::ostream& out) {
  const io::ZoneRules zone = ChooseZone(options.zone, input);
  const auto [from, to] = Span(options.span, zone, input.surroundings.nowUtc);
  if (options.limits.observableOnly) {
    io::NeedSiteFor(input.site, "--observable");
  }
  // Every event is searched for; the writer keeps what the options ask for, so a calendar can
  // join a passage's contacts across the hidden ones.
  jovilabe::Query query;
  query.span = QuerySpan(from, to);
  if (!options.moons.empty()) {
    query.moons = {false, false, false, false};
    for (const int moon : options.moons) {
      query.moons.at(static_cast<std::size_t>(moon - 1)) = true;
    }
  }
  query.includeHidden = true;
  query.site = input.site;
  query.limits = options.limits.limits;
  query.theory = TheoryOf(options.theory);
  const io::EventSpan span{from, to, options.hidden, options.limits.observableOnly};
  const std::unique_ptr<io::ListWriter<jovilabe::Event>> writer =
      io::EventsWriter(options.output.format, out, {zone, input.site, span, input.surroundings});
  jovilabe::EventsInParts(query, [&](std::span<const jovilabe::Event> part) {
    writer->Add(part);
    return out.good();
  });
  writer->Finish();
}

}  // namespace jovilabe::cli
