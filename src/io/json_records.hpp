#pragma once

#include <nlohmann/json.hpp>
#include <ostream>

#include "io/event_formats.hpp"
#include "io/mutual_formats.hpp"
#include "io/zone.hpp"

// The JSON the lists are written in, for the formats' own sources: nlohmann is the io
// library's private dependency, so no public header includes this one.
namespace jovilabe::io {

// One entry of a list as its JSON array holds it.
nlohmann::ordered_json JsonObject(const jovilabe::Event& event, const ZoneRules& zone);
nlohmann::ordered_json JsonObject(const jovilabe::RedSpotTransit& transit, const ZoneRules& zone);
nlohmann::ordered_json JsonObject(const jovilabe::MutualEvent& event, const ZoneRules& zone);
nlohmann::ordered_json JsonObject(const ListedEvent& listed, const ZoneRules& zone);
nlohmann::ordered_json JsonObject(const ListedTransit& listed, const ZoneRules& zone);
nlohmann::ordered_json JsonObject(const ListedMutual& listed, const ZoneRules& zone);

// A JSON array written one element at a time, laid out as nlohmann's dump(2) lays out the
// whole array.
class JsonArray {
 public:
  explicit JsonArray(std::ostream& out) : out_(out) {}
  void Add(const nlohmann::ordered_json& object);
  void Finish();

 private:
  std::ostream& out_;
  bool any_ = false;
};

}  // namespace jovilabe::io
