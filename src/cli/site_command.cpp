#include "cli/commands.hpp"
#include "io/messages.hpp"
#include "io/night_report.hpp"
#include "io/public_records.hpp"
#include "io/zone.hpp"

namespace jovilabe::cli {

namespace {

// The values typed to save; unset where nothing was typed.
io::SiteConfig Typed(const SiteCommandOptions& options, const CommandInput& input) {
  io::SiteConfig values;
  const std::optional<jovilabe::Site>& site = input.site;
  const io::Sources& sources = input.sources;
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
        io::RedSpotLongitude(*input.siteOptions.redSpotLongitude, "--grs-longitude", sources);
  }
  if (options.zone) {
    if (const std::string why = io::CheckSiteValue("tz", *options.zone); !why.empty()) {
      throw io::BadInput{"--tz " + io::Quote(*options.zone) + ": " + why};
    }
    values.timeZone = *options.zone;
  }
  return values;
}

// The values typed put over the file's.
void PutOver(const io::SiteConfig& typed, io::SiteConfig& values) {
  const auto put = [](const auto& given, auto& value) {
    if (given) {
      value = given;
    }
  };
  put(typed.latitude, values.latitude);
  put(typed.longitude, values.longitude);
  put(typed.elevation, values.elevation);
  put(typed.grsLongitude, values.grsLongitude);
  put(typed.timeZone, values.timeZone);
}

// The site options typed, and the others from the configuration.
io::SiteOptions TypedOver(const CommandInput& input, const io::ConfigRead& config) {
  const io::SiteOptions& given = input.siteOptions;
  const io::Sources& sources = input.sources;
  io::SiteOptions options;
  const auto typed = [&sources](const char* option, const std::optional<std::string>& value) {
    return sources.Typed(option) ? value : std::nullopt;
  };
  options.latitude = typed("--lat", given.latitude);
  options.longitude = typed("--lon", given.longitude);
  options.elevation = typed("--elevation", given.elevation);
  options.redSpotLongitude = typed("--grs-longitude", given.redSpotLongitude);
  io::TakeFromConfig(config, options);
  return options;
}

// The zone times are shown in when neither --tz nor the file names one, and where it comes
// from: the TZ variable, or the system's /etc/localtime.
std::string ProcessZoneText(const std::optional<std::string>& tz) {
  const std::optional<io::ZoneRules> zone = io::ZoneRules::FromTzVariable(tz);
  if (tz) {
    return zone ? zone->Name() + "  from TZ" + (tz->empty() ? " (set but empty)" : "")
                : "UTC  (TZ is " + io::Quote(*tz) +
                      ", which is neither a zone of the tz database nor a POSIX TZ rule)";
  }
  return zone ? zone->Name() + "  from the system (/etc/localtime)"
              : "UTC  (/etc/localtime names no zone of the tz database)";
}

// What site shows: the site, where each value came from, and the zone.
std::string SiteReport(const jovilabe::Site& site, const io::SiteOptions& siteOptions,
                       const io::Sources& sources, const std::optional<std::string>& typedZone,
                       const std::optional<std::string>& fileZone,
                       const std::optional<std::string>& tz) {
  if (siteOptions.redSpotLongitude) {
    io::RedSpotLongitude(*siteOptions.redSpotLongitude, "--grs-longitude", sources);
  }
  std::string text = io::SiteText(
      site, sources.Of("--lat"), sources.Of("--lon"),
      siteOptions.elevation ? sources.Of("--elevation") : "",
      siteOptions.redSpotLongitude ? std::optional(*siteOptions.redSpotLongitude) : std::nullopt,
      siteOptions.redSpotLongitude ? sources.Of("--grs-longitude") : "");
  if (typedZone || fileZone) {
    text += "  time zone  " + (typedZone ? *typedZone : *fileZone) + "  from " +
            (typedZone ? std::string("the command line") : sources.configFile) + "\n";
  } else {
    text += "  time zone  " + ProcessZoneText(tz) + "\n";
  }
  return text;
}

// Saves what was typed into the configuration file, over what it holds when the save has it
// locked, and says what the file gives now.
std::string SaveSite(const SiteCommandOptions& options, const CommandInput& input) {
  const io::SiteConfig typed = Typed(options, input);
  std::optional<jovilabe::Site> site;
  io::SiteOptions siteOptions;
  io::Sources sources = input.sources;
  sources.configRead = true;
  const io::ConfigSave saved = io::UpdateSiteConfig(
      input.configPath, [&](const io::ConfigRead& current, io::SiteConfig& values) -> std::string {
        PutOver(typed, values);
        // Another program may have changed the file since it was first read: what was typed
        // must still make a site with it, by the rule every command reads the file with.
        io::ConfigRead after = current;
        after.values = values;
        siteOptions = TypedOver(input, after);
        sources.lines = current.lines;
        try {
          site = io::PublicSite(io::ResolveSite(siteOptions, sources));
        } catch (const io::BadInput& bad) {
          return bad.message;
        }
        return {};
      });
  if (!saved.error.empty()) {
    throw io::BadInput{"--save: " + saved.error};
  }
  sources.lines = saved.file.lines;
  const io::SiteConfig& values = saved.file.values;
  if (!site) {
    // Saved, but no site yet: say what the file now holds.
    std::string text = "Saved in " + input.configPath + ":\n";
    if (values.grsLongitude) {
      text += "  grs-longitude = " + io::ConfigNumberText(*values.grsLongitude) + "\n";
    }
    if (values.timeZone) {
      text += "  tz = " + *values.timeZone + "\n";
    }
    return text + "No site yet: give --lat and --lon to save one.\n";
  }
  return SiteReport(*site, siteOptions, sources, options.zone, values.timeZone,
                    input.surroundings.tz) +
         "Saved in " + input.configPath + "\n";
}

}  // namespace

std::string RunSite(const SiteCommandOptions& options, const CommandInput& input) {
  const io::Sources& sources = input.sources;
  if (options.save) {
    if (input.siteOptions.noConfig) {
      throw io::BadInput{"--save: there is no configuration file to save into with --no-config"};
    }
    const bool anything = sources.Typed("--lat") || sources.Typed("--lon") ||
                          sources.Typed("--elevation") || sources.Typed("--grs-longitude") ||
                          options.zone;
    if (!anything) {
      throw io::BadInput{
          "--save: nothing to save; give --lat and --lon, --elevation, --grs-longitude or --tz"};
    }
    return SaveSite(options, input);
  }
  if (options.zone) {
    throw io::BadInput{"--tz: site takes a zone only to save it (add --save)"};
  }
  if (!input.site) {
    throw io::BadInput{
        "no site is set: give --lat and --lon (east positive), or put lat and lon in "
        "the configuration file " +
        (input.configPath.empty() ? std::string("(see jovilabe site --help)") : input.configPath)};
  }
  return SiteReport(*input.site, input.siteOptions, sources, std::nullopt,
                    input.config.values.timeZone, input.surroundings.tz);
}

}  // namespace jovilabe::cli
