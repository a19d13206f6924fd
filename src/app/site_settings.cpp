#include "site_settings.hpp"

#include "io/messages.hpp"
#include "io/site_config.hpp"
#include "io/site_sources.hpp"

namespace jovilabe {

SettingsRead ReadListSettings(const std::string& configFile) {
  SettingsRead read;
  if (configFile.empty()) {
    return read;
  }
  const io::ConfigRead config = io::ReadSiteConfig(configFile);
  if (config.missing) {
    return read;
  }
  if (!config.error.empty()) {
    read.problem = config.error;
    return read;
  }
  return SettingsFromConfig(config, configFile);
}

SettingsRead SettingsFromConfig(const io::ConfigRead& config, const std::string& configFile) {
  SettingsRead read;
  // The site as every command takes it from the file, with the same complaints, its numbers
  // as they were read.
  io::Sources sources;
  sources.configFile = configFile;
  sources.configRead = true;
  sources.lines = config.lines;
  try {
    read.settings.site = io::ResolveSite(io::SiteOptions{}, config.values, sources);
  } catch (const io::BadInput& bad) {
    read.problem = bad.message;
    return read;
  }
  read.settings.redSpotLongitude = config.values.grsLongitude;
  read.settings.timeZone = config.values.timeZone;
  return read;
}

io::ZoneRules ClockZone(const std::string& configFile) {
  return ListZone(ReadListSettings(configFile).settings.timeZone).Rules();
}

}  // namespace jovilabe
