#include "cli/commands.hpp"
#include "cli/messages.hpp"
#include "cli/night_report.hpp"
#include "cli/zone.hpp"

namespace jovilabe::cli {

namespace {

// The configuration with the values typed put over the file's.
SiteConfig Merged(const SiteCommandOptions& options, const CommandInput& input) {
  SiteConfig values = input.config.values;
  const std::optional<events::ObserverSite>& site = input.site;
  const Sources& sources = input.sources;
  if (sources.Typed("--lat")) {
    values.latitude = site->latitudeDeg;
  }
  if (sources.Typed("--lon")) {
    values.longitude = site->longitudeDeg;
  }
  if (sources.Typed("--elevation")) {
    values.elevation = site->elevationM;
  }
  if (sources.Typed("--grs-longitude")) {
    values.grsLongitude =
        RedSpotLongitude(*input.siteOptions.redSpotLongitude, "--grs-longitude", sources);
  }
  if (options.zone) {
    if (const std::string why = CheckSiteValue("tz", *options.zone); !why.empty()) {
      throw BadInput{"--tz " + Quote(*options.zone) + ": " + why};
    }
    values.timeZone = *options.zone;
  }
  return values;
}

// The zone times are shown in when neither --tz nor the file names one, and where it comes
// from: the TZ variable, or the system's /etc/localtime.
std::string ProcessZoneText(const std::optional<std::string>& tz) {
  const std::optional<ZoneRules> zone = ZoneRules::FromTzVariable(tz);
  if (tz) {
    return zone ? zone->Name() + "  from TZ" + (tz->empty() ? " (set but empty)" : "")
                : "UTC  (TZ is " + Quote(*tz) + ", which names no zone of the tz database)";
  }
  return zone ? zone->Name() + "  from the system (/etc/localtime)"
              : "UTC  (/etc/localtime names no zone of the tz database)";
}

}  // namespace

std::string RunSite(const SiteCommandOptions& options, const CommandInput& input) {
  const SiteOptions& siteOptions = input.siteOptions;
  const Sources& sources = input.sources;
  if (options.save) {
    if (input.siteOptions.noConfig) {
      throw BadInput{"--save: there is no configuration file to save into with --no-config"};
    }
    const bool anything = sources.Typed("--lat") || sources.Typed("--lon") ||
                          sources.Typed("--elevation") || sources.Typed("--grs-longitude") ||
                          options.zone;
    if (!anything) {
      throw BadInput{
          "--save: nothing to save; give --lat and --lon, --elevation, --grs-longitude or --tz"};
    }
    const SiteConfig values = Merged(options, input);
    const std::string failure = SaveSiteConfig(input.configPath, values);
    if (!failure.empty()) {
      throw BadInput{"--save: " + failure};
    }
    if (!input.site) {
      // Saved, but no site yet: say what the file now holds.
      std::string text = "Saved in " + input.configPath + ":\n";
      const auto line = [&text](std::string_view key, const std::optional<double>& value) {
        if (value) {
          text += "  " + std::string(key) + " = " + ConfigNumberText(*value) + "\n";
        }
      };
      line("elevation", values.elevation);
      line("grs-longitude", values.grsLongitude);
      if (values.timeZone) {
        text += "  tz = " + *values.timeZone + "\n";
      }
      return text + "No site yet: give --lat and --lon to save one.\n";
    }
  } else if (options.zone) {
    throw BadInput{"--tz: site takes a zone only to save it (add --save)"};
  }
  if (!input.site) {
    throw BadInput{
        "no site is set: give --lat and --lon (east positive), or put lat and lon in "
        "the configuration file " +
        (input.configPath.empty() ? std::string("(see jovilabe site --help)") : input.configPath)};
  }
  if (siteOptions.redSpotLongitude) {
    RedSpotLongitude(*siteOptions.redSpotLongitude, "--grs-longitude", sources);
  }
  std::string text = SiteText(
      *input.site, sources.Of("--lat"), sources.Of("--lon"),
      siteOptions.elevation ? sources.Of("--elevation") : "",
      siteOptions.redSpotLongitude ? std::optional(*siteOptions.redSpotLongitude) : std::nullopt,
      siteOptions.redSpotLongitude ? sources.Of("--grs-longitude") : "");
  const std::optional<std::string>& zone =
      options.zone ? options.zone : input.config.values.timeZone;
  if (zone) {
    text += "  time zone  " + *zone + "  from " +
            (options.zone ? std::string("the command line") : sources.configFile) + "\n";
  } else {
    text += "  time zone  " + ProcessZoneText(input.surroundings.tz) + "\n";
  }
  if (options.save) {
    text += "Saved in " + input.configPath + "\n";
  }
  return text;
}

}  // namespace jovilabe::cli
