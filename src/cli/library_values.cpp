#include "cli/commands.hpp"

namespace jovilabe::cli {

std::optional<jovilabe::Site> LibrarySite(const std::optional<events::ObserverSite>& site) {
  if (!site) {
    return std::nullopt;
  }
  return jovilabe::Site{site->latitudeDeg, site->longitudeDeg, site->elevationM};
}

jovilabe::Limits LibraryLimits(const LimitOptions& options) {
  return {options.limits.minJupiterAltitudeDeg, options.limits.maxSunAltitudeDeg};
}

jovilabe::Theory LibraryTheory(const std::string& name) {
  return TheoryOf(name) == events::MoonTheory::L12 ? jovilabe::Theory::L12
                                                   : jovilabe::Theory::L12Jup365;
}

jovilabe::Span LibrarySpan(std::int64_t fromUtc, std::int64_t toUtc) {
  return {jovilabe::Time{std::chrono::seconds{fromUtc}},
          jovilabe::Time{std::chrono::seconds{toUtc}}};
}

}  // namespace jovilabe::cli
