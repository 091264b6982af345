/*
 * Converts the progress record to JSON text and back. ToJson builds one object per entry and
 * relies on the ordered JSON type to keep members in insertion order. FromJson rejects text whose
 * outer shape is wrong, then reads each member through small helpers that fall back to defaults
 * instead of throwing. Member names are repeated on the writing and reading sides and must match,
 * or a saved flag reads back as false.
 */
#include "core/data/HintSaveData.h"

#include <nlohmann/json.hpp>

namespace Orvalis::Data {
namespace {

using Json = nlohmann::ordered_json;

Json ItemInfoJson(const HintSaveItemInfo& info) {
  Json json = Json::object();
  json["dscUnlocked"] = info.dscUnlocked;
  json["locUnlocked"] = info.locUnlocked;
  json["pzlsUnlocked"] = info.pzlsUnlocked;
  json["cheaterUnlocked"] = info.cheaterUnlocked;
  json["radar1Unlocked"] = info.radar1Unlocked;
  json["radar2Unlocked"] = info.radar2Unlocked;
  return json;
}

Json PuzleInfoJson(const HintSavePuzleInfo& info) {
  Json json = Json::object();
  json["dscUnlocked"] = info.dscUnlocked;
  json["locUnlocked"] = info.locUnlocked;
  json["itemsUnlocked"] = info.itemsUnlocked;
  json["cheaterUnlocked"] = info.cheaterUnlocked;
  json["radar1Unlocked"] = info.radar1Unlocked;
  json["radar2Unlocked"] = info.radar2Unlocked;
  return json;
}

// The type is tested before the conversion because get would throw on a mismatch. A stored 1 or
// "true" therefore reads as false; only a JSON true gives true.
bool Flag(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

std::string Text(const Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a reference into entry, so the result must not outlive it.
const Json& Info(const Json& entry) {
  // Static, so the reference returned for a missing or mistyped info stays valid after the call;
  // each flag looked up in it reads as false.
  static const Json empty = Json::object();
  auto it = entry.find("info");
  return it != entry.end() && it->is_object() ? *it : empty;
}

}  // namespace

std::string HintSaveData::ToJson() const {
  Json items = Json::array();
  for (const auto& item : Items) {
    Json entry = Json::object();
    entry["itemName"] = item->itemName;
    entry["info"] = ItemInfoJson(item->info);
    items.push_back(std::move(entry));
  }
  Json puzles = Json::array();
  for (const auto& puzle : Puzles) {
    Json entry = Json::object();
    entry["puzleName"] = puzle->puzleName;
    entry["info"] = PuzleInfoJson(puzle->info);
    puzles.push_back(std::move(entry));
  }
  Json record = Json::object();
  record["Items"] = std::move(items);
  record["Puzles"] = std::move(puzles);
  // Names come from level data; a broken UTF-8 sequence must not make the save throw.
  return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<HintSaveData> HintSaveData::FromJson(std::string_view text) {
  // The last argument turns parse exceptions off; malformed text yields a discarded value, which
  // the next line tests.
  const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  auto items = json.find("Items");
  auto puzles = json.find("Puzles");
  // Both lists must be present, even if empty: {"Items":[]} gives no record, while
  // {"Items":[],"Puzles":[]} gives an empty one.
  if (items == json.end() || !items->is_array() || puzles == json.end() || !puzles->is_array()) return std::nullopt;

  HintSaveData record;
  for (const Json& entry : *items) {
    // For example, an Items list of [5, {"itemName":"Key"}] gives one item named Key with all six
    // flags false: the number is skipped and the absent info falls back to the empty object.
    if (!entry.is_object()) continue;
    auto item = std::make_shared<HintSaveItemData>();
    item->itemName = Text(entry, "itemName");
    const Json& info = Info(entry);
    item->info.dscUnlocked = Flag(info, "dscUnlocked");
    item->info.locUnlocked = Flag(info, "locUnlocked");
    item->info.pzlsUnlocked = Flag(info, "pzlsUnlocked");
    item->info.cheaterUnlocked = Flag(info, "cheaterUnlocked");
    item->info.radar1Unlocked = Flag(info, "radar1Unlocked");
    item->info.radar2Unlocked = Flag(info, "radar2Unlocked");
    record.Items.push_back(std::move(item));
  }
  for (const Json& entry : *puzles) {
    if (!entry.is_object()) continue;
    auto puzle = std::make_shared<HintSavePuzleData>();
    puzle->puzleName = Text(entry, "puzleName");
    const Json& info = Info(entry);
    puzle->info.dscUnlocked = Flag(info, "dscUnlocked");
    puzle->info.locUnlocked = Flag(info, "locUnlocked");
    // Puzzles store itemsUnlocked where items store pzlsUnlocked; the other five flags have the
    // same names in both.
    puzle->info.itemsUnlocked = Flag(info, "itemsUnlocked");
    puzle->info.cheaterUnlocked = Flag(info, "cheaterUnlocked");
    puzle->info.radar1Unlocked = Flag(info, "radar1Unlocked");
    puzle->info.radar2Unlocked = Flag(info, "radar2Unlocked");
    record.Puzles.push_back(std::move(puzle));
  }
  return record;
}

}  // namespace Orvalis::Data
