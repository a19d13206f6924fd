#pragma once

#include <string>

#include "events_window.hpp"
#include "io/site_config.hpp"

namespace jovilabe {

// The events window's settings from the command line's configuration file, read and checked
// by the code the command line reads it with (src/io): the site when it gives lat and lon, the Red
// Spot's longitude and the zone; nothing when the file is missing or no file is known. A file the
// command line refuses gives its message and no settings.
SettingsRead ReadListSettings(const std::string& configFile);

// The same from a configuration already read (or just saved) from configFile, without reading
// it again.
SettingsRead SettingsFromConfig(const io::ConfigRead& config, const std::string& configFile);

// The zone the main window's clock shows its times in: the configuration's zone where it names
// one the system has, so that the window and the lists agree; else the process's (TZ or the
// system's zone).
io::ZoneRules ClockZone(const std::string& configFile);

}  // namespace jovilabe
