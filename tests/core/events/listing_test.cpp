// A long span listed a part at a time gives what the whole span gives; what is observable.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "events/event_listing.hpp"

namespace jovilabe::events {
namespace {

TEST(Listing, PartsGiveWhatTheWholeSpanGives) {
  // 2.2 parts from an odd second, hidden events too, with a site's altitudes.
  constexpr std::int64_t From = 1'767'225'600 + 12'345;  // 2026-01-01 03:25:45 UTC
  const std::int64_t to = From + (ListingPartSeconds * 11) / 5;
  SearchOptions all;
  all.includeHidden = true;
  const ListingOptions seoul{ObserverSite{37.57, 126.98, 38.0}, {}, false};
  const std::vector<ListedEvent> whole = ListEvents(From, to, all, seoul);
  std::vector<ListedEvent> parts;
  int calls = 0;
  ListEventsInParts(From, to, all, seoul, [&](std::span<const ListedEvent> part) {
    ++calls;
    parts.insert(parts.end(), part.begin(), part.end());
    return true;
  });
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(parts.size(), whole.size());
  ASSERT_GT(whole.size(), 5000U);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(parts[i].event.utcSeconds, whole[i].event.utcSeconds) << i;
    EXPECT_EQ(parts[i].event.moon, whole[i].event.moon) << i;
    EXPECT_EQ(parts[i].event.kind, whole[i].event.kind) << i;
    ASSERT_TRUE(parts[i].site && whole[i].site);
    EXPECT_NEAR(parts[i].site->sky.jupiter.altitudeDeg, whole[i].site->sky.jupiter.altitudeDeg,
                1e-6);
  }
  // Stopping after the first part stops the search.
  calls = 0;
  ListEventsInParts(From, to, all, {}, [&](std::span<const ListedEvent>) {
    ++calls;
    return false;
  });
  EXPECT_EQ(calls, 1);
}

// What counts as observable, for each kind of listed moment: the site's sky allows it and the
// Earth sees it; without a site, nothing.
struct ObservableCase {
  std::string name;
  std::optional<bool> skyAllows;  // none: no site
  bool seenFromEarth;
  bool observable;
};

class Observable : public testing::TestWithParam<ObservableCase> {};

TEST_P(Observable, NeedsTheSitesSkyAndTheEarthsView) {
  const ObservableCase& c = GetParam();
  std::optional<SiteView> site;
  if (c.skyAllows) {
    site = SiteView{{}, *c.skyAllows};
  }
  ListedEvent event{{}, site};
  event.event.visible = c.seenFromEarth;
  EXPECT_EQ(IsObservable(event), c.observable);
  ListedMutual mutual{{}, site, {}, std::nullopt};
  mutual.event.visible = c.seenFromEarth;
  EXPECT_EQ(IsObservable(mutual), c.observable);
  // The Red Spot's transits are always seen from the Earth.
  const ListedTransit transit{{}, 0, site};
  EXPECT_EQ(IsObservable(transit), c.skyAllows.value_or(false));
}

INSTANTIATE_TEST_SUITE_P(Moments, Observable,
                         testing::Values(ObservableCase{"SkyAllowsAndSeen", true, true, true},
                                         ObservableCase{"SkyAllowsButHidden", true, false, false},
                                         ObservableCase{"SeenButSkyRefuses", false, true, false},
                                         ObservableCase{"NoSite", std::nullopt, true, false}),
                         [](const testing::TestParamInfo<ObservableCase>& row) {
                           return row.param.name;
                         });

TEST(Listing, ObservableOnlyKeepsWhatIsObservable) {
  // A week from Seoul, hidden events searched too: the observable listing is the full one's
  // observable events, hidden ones out.
  constexpr std::int64_t From = 1'798'070'400;  // 2026-12-24 00:00 UTC
  constexpr std::int64_t To = From + (7 * 86'400);
  SearchOptions all;
  all.includeHidden = true;
  ListingOptions options{ObserverSite{37.57, 126.98, 38.0}, {}, false};
  const std::vector<ListedEvent> full = ListEvents(From, To, all, options);
  options.observableOnly = true;
  const std::vector<ListedEvent> kept = ListEvents(From, To, all, options);
  std::vector<std::int64_t> expected;
  bool hiddenWithSkyAllowing = false;
  for (const ListedEvent& listed : full) {
    if (IsObservable(listed)) {
      expected.push_back(listed.event.utcSeconds);
    }
    hiddenWithSkyAllowing =
        hiddenWithSkyAllowing || (!listed.event.visible && listed.site->observable);
  }
  // The week holds a hidden event under a dark sky, which must be left out.
  EXPECT_TRUE(hiddenWithSkyAllowing);
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(kept.size(), expected.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].event.utcSeconds, expected[i]) << i;
    EXPECT_TRUE(kept[i].event.visible) << i;
  }
}

}  // namespace
}  // namespace jovilabe::events
