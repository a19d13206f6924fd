#include "site_settings.hpp"

#include "cli/messages.hpp"
#include "cli/site_config.hpp"
#include "cli/site_sources.hpp"

namespace jovilabe {

SettingsRead ReadListSettings(const std::string& configFile) {
  SettingsRead read;
  if (configFile.empty()) {
    return read;
  }
  const cli::ConfigRead config = cli::ReadSiteConfig(configFile);
  if (config.missing) {
    return read;
  }
  if (!config.error.empty()) {
    read.problem = config.error;
    return read;
  }
  // The site as every command takes it from the file, with the same complaints.
  cli::SiteOptions options;
  cli::TakeFromConfig(config, options);
  cli::Sources sources;
  sources.configFile = configFile;
  sources.configRead = true;
  sources.lines = config.lines;
  try {
    read.settings.site = cli::ResolveSite(options, sources);
  } catch (const cli::BadInput& bad) {
    read.problem = bad.message;
    return read;
  }
  read.settings.redSpotLongitude = config.values.grsLongitude;
  read.settings.timeZone = config.values.timeZone;
  return read;
}

}  // namespace jovilabe
