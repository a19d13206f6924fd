// A long span listed a part at a time gives what the whole span gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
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

}  // namespace
}  // namespace jovilabe::events
