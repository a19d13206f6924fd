#include <ostream>

#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "io/site_sources.hpp"
#include "io/writers.hpp"
#include "jovilabe/jovilabe.hpp"

namespace jovilabe::cli {

void RunMutual(const EventsOptions& options, const CommandInput& input, std::ostream& out) {
  const io::ZoneRules zone = ChooseZone(options.zone, input);
  const auto [from, to] = Span(options.span, zone, input.surroundings.nowUtc);
  if (options.limits.observableOnly) {
    io::NeedSiteFor(input.site, "--observable");
  }
  jovilabe::Query query;
  query.span = QuerySpan(from, to);
  if (!options.moons.empty()) {
    query.moons = {false, false, false, false};
    for (const int moon : options.moons) {
      query.moons.at(static_cast<std::size_t>(moon - 1)) = true;
    }
  }
  query.includeHidden = options.hidden;
  query.observableOnly = options.limits.observableOnly;
  query.allMutual = options.all;
  query.site = input.site;
  query.limits = options.limits.limits;
  query.theory = TheoryOf(options.theory);
  const io::EventSpan span{from, to, options.hidden, options.limits.observableOnly};
  const std::unique_ptr<io::ListWriter<jovilabe::MutualEvent>> writer =
      io::MutualsWriter(options.output.format, out, {zone, input.site, span, input.surroundings});
  writer->Add(jovilabe::MutualEvents(query));
  writer->Finish();
}

}  // namespace jovilabe::cli
