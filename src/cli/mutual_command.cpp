#include <ostream>

#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "io/site_sources.hpp"
#include "io/writers.hpp"

namespace jovilabe::cli {

void RunMutual(const EventsOptions& options, const CommandInput& input, std::ostream& out) {
  const io::ZoneRules zone = ChooseZone(options.zone, input);
  const auto [from, to] = Span(options.span, zone, input.surroundings.nowUtc);
  if (options.limits.observableOnly) {
    io::NeedSiteFor(input.site, "--observable");
  }
  events::MutualQuery query{from,
                            to,
                            options.moons,
                            options.hidden,
                            options.limits.observableOnly,
                            options.limits.limits,
                            input.site};
  query.includeSlight = options.all;
  query.theory = TheoryOf(options.theory);
  const io::EventSpan span{from, to, options.hidden, options.limits.observableOnly};
  const std::unique_ptr<io::ListWriter<io::ListedMutual>> writer =
      io::MutualsWriter(options.output.format, out, {zone, input.site, span, input.surroundings});
  writer->Add(events::ListMutualEvents(query));
  writer->Finish();
}

}  // namespace jovilabe::cli
