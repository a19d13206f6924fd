#pragma once

#include <optional>
#include <span>
#include <vector>

#include "events/event_listing.hpp"
#include "events/night_plan.hpp"
#include "jovilabe/jovilabe.hpp"

namespace jovilabe::io {

// The library's public records made from the core's listings: the one conversion, used by the
// library's facade and by the writers' entry points that still take the core's records.
std::optional<jovilabe::SiteView> PublicView(const std::optional<events::SiteView>& view);
jovilabe::Event PublicEvent(const events::ListedEvent& listed);
jovilabe::RedSpotTransit PublicTransit(const events::ListedTransit& listed);
std::vector<jovilabe::Event> PublicEvents(std::span<const events::ListedEvent> list);
std::vector<jovilabe::RedSpotTransit> PublicTransits(std::span<const events::ListedTransit> list);
jovilabe::MutualEvent PublicMutual(const events::ListedMutual& listed);
std::vector<jovilabe::MutualEvent> PublicMutuals(std::span<const events::ListedMutual> list);
jovilabe::Theory PublicTheory(events::MoonTheory theory) noexcept;
jovilabe::Night PublicNight(const events::NightPlan& plan);
std::optional<jovilabe::Site> PublicSite(const std::optional<events::ObserverSite>& site);
// The other way, for the commands that still hand the site and the limits to the core.
events::ObserverSite CoreSite(const jovilabe::Site& site) noexcept;
std::optional<events::ObserverSite> CoreSite(const std::optional<jovilabe::Site>& site);
events::SeeingLimits CoreLimits(const jovilabe::Limits& limits) noexcept;

// The UTC second of a public record's moment.
inline std::int64_t UtcSeconds(jovilabe::Time time) noexcept {
  return time.time_since_epoch().count();
}

}  // namespace jovilabe::io
