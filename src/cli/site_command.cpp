#include "cli/commands.hpp"
#include "cli/messages.hpp"
#include "cli/night_report.hpp"

namespace jovilabe::cli {

std::string RunSite(const CommandInput& input) {
  const SiteOptions& options = input.siteOptions;
  const Sources& sources = input.sources;
  if (!input.site) {
    throw BadInput{
        "no site is set: give --lat and --lon (east positive), or put lat and lon in "
        "the configuration file " +
        (sources.configFile.empty() ? std::string("(see jovilabe site --help)")
                                    : sources.configFile)};
  }
  if (options.redSpotLongitude) {
    RedSpotLongitude(*options.redSpotLongitude, "--grs-longitude", sources);
  }
  return SiteText(
      *input.site, sources.Of("--lat"), sources.Of("--lon"),
      options.elevation ? sources.Of("--elevation") : "",
      options.redSpotLongitude ? std::optional(*options.redSpotLongitude) : std::nullopt,
      options.redSpotLongitude ? sources.Of("--grs-longitude") : "");
}

}  // namespace jovilabe::cli
