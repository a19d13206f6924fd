#include "cli/mutual_command.hpp"

#include <ostream>

#include "cli/command_time.hpp"
#include "cli/commands.hpp"
#include "cli/messages.hpp"
#include "cli/site_sources.hpp"

namespace jovilabe::cli {

std::vector<ListedMutual> ListMutualEvents(const MutualQuery& query) {
  events::MutualListOptions options;
  options.includeHidden = query.includeHidden;
  if (!query.moons.empty()) {
    options.moons = {false, false, false, false};
    for (const int moon : query.moons) {
      if (moon >= 1 && moon <= 4) {
        options.moons.at(static_cast<std::size_t>(moon - 1)) = true;
      }
    }
  }
  std::optional<events::SiteSky> sky;
  if (query.site) {
    sky.emplace(*query.site, static_cast<double>(query.fromUtc), static_cast<double>(query.toUtc));
  }
  std::vector<ListedMutual> list;
  for (const events::MutualEvent& event :
       events::FindMutualEvents(query.fromUtc, query.toUtc, options)) {
    ListedMutual listed{event, std::nullopt};
    if (sky) {
      const events::SkyAtMoment at = events::SkyAt(*sky, static_cast<double>(event.maxUtc));
      listed.site = SiteView{at, events::IsObservable(at, query.limits)};
    }
    if (query.observableOnly && !(listed.site && listed.site->observable && event.visible)) {
      continue;
    }
    list.push_back(listed);
  }
  return list;
}

std::optional<std::string> MutualOutput(const std::vector<ListedMutual>& list,
                                        std::string_view format, const ZoneRules& zone,
                                        const MutualQuery& query, std::int64_t stampUtc,
                                        std::string_view version) {
  if (format == "csv") {
    return MutualCsv(list, zone, query.site.has_value());
  }
  if (format == "json") {
    return MutualJson(list, zone);
  }
  if (format == "ics") {
    return MutualCalendar(list, query.site, stampUtc, version);
  }
  return MutualText(list, zone,
                    {query.fromUtc, query.toUtc, query.includeHidden, query.observableOnly});
}

void RunMutual(const EventsOptions& options, const CommandInput& input, std::ostream& out) {
  const ZoneRules zone = ChooseZone(options.zone, input);
  const auto [from, to] = Span(options.span, zone, input.surroundings.nowUtc);
  if (options.limits.observableOnly) {
    NeedSiteFor(input.site, "--observable");
  }
  const MutualQuery query{from,
                          to,
                          options.moons,
                          options.hidden,
                          options.limits.observableOnly,
                          options.limits.limits,
                          input.site};
  const std::optional<std::string> text =
      MutualOutput(ListMutualEvents(query), options.output.format, zone, query,
                   input.surroundings.nowUtc, input.surroundings.version);
  if (!text) {
    throw BadInput{"--format ics: the calendar could not be written"};
  }
  out << *text;
}

}  // namespace jovilabe::cli
