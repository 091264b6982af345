/*
 * Defines the enemy stats record and the codecs that carry it in and out of JSON as part of an
 * enemy asset's list. Each list entry goes through the pair codec, which reaches the pointer codec
 * through its "stats" field. The pointer codec handles two forms, a reference to an asset or a
 * record written in place, and its Read and Write must agree on how these are told apart.
 */
#include "core/scriptables/EnemyStatsData.h"

#include <nlohmann/json.hpp>

#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Game::IA {

// Hands the record its own shared pointer, a step that a bare make_shared would leave out; the
// inline read below therefore creates its records here.
std::shared_ptr<EnemyStatsData> EnemyStatsData::Create() {
  auto stats = std::make_shared<EnemyStatsData>();
  Engine::ObjectAccess::SetSelf(*stats, stats);
  return stats;
}

void EnemyStatsData::Reflect(Engine::TypeBuilder<EnemyStatsData>& t) {
  t.Field("speed", &EnemyStatsData::speed)
      .Field("runSpeed", &EnemyStatsData::runSpeed)
      .Field("crouchSlowSpeed", &EnemyStatsData::crouchSlowSpeed)
      .Field("crouchFastSpeed", &EnemyStatsData::crouchFastSpeed)
      .Field("hearNoiseDistance", &EnemyStatsData::hearNoiseDistance)
      .Field("changeLocationDuration", &EnemyStatsData::changeLocationDuration)
      .Field("canCrouch", &EnemyStatsData::canCrouch)
      .Field("dizzyDuration", &EnemyStatsData::dizzyDuration)
      .Field("deadDuration", &EnemyStatsData::deadDuration)
      .Field("seeAngle", &EnemyStatsData::seeAngle);
}

BRASK_REGISTER_ASSET(EnemyStatsData);

}  // namespace Orvalis::Game::IA

namespace Engine {

using Orvalis::Game::IA::EnemyStatsByGameMode;
using Orvalis::Game::IA::EnemyStatsData;
using Orvalis::Game::IA::IEnemyStats;

bool FieldCodec<std::shared_ptr<IEnemyStats>, void>::Read(const nlohmann::json& json,
                                                          std::shared_ptr<IEnemyStats>& value, ReadContext& context) {
  // Cloning writes a shared record as {"shared": n}; any other object is a record of its own.
  if (json.is_object() && !json.contains("shared")) {
    // Nested records come back through these codecs, so the depth is tested before going further
    // down. Stopping here leaves value as it was.
    if (context.TooDeep()) return false;
    auto inline_ = EnemyStatsData::Create();
    // The fields go into a new record and value is replaced afterwards, so other holders of the
    // old record see no change.
    detail::ReadFields(detail::RecordFields<EnemyStatsData>(), inline_.get(), json, context);
    value = std::move(inline_);
    return true;
  }
  // Everything else is left to ReadAsset, including {"shared": n} and values that are not objects.
  std::shared_ptr<DataAsset> asset;
  if (!detail::ReadAsset(json, asset, context)) return false;
  // A successful read without an asset means that no stats are set: value is cleared and the read
  // counts as good, whereas a failed read keeps the old pointer.
  if (!asset) {
    value = nullptr;
    return true;
  }
  // ReadAsset yields the general asset type, so the kind is checked here. An asset of another kind
  // gives a warning and leaves value unchanged.
  auto stats = std::dynamic_pointer_cast<IEnemyStats>(asset);
  if (!stats) {
    context.Warn(detail::WrongAssetType(*asset, "EnemyStatsData"));
    return false;
  }
  value = std::move(stats);
  return true;
}

nlohmann::json FieldCodec<std::shared_ptr<IEnemyStats>, void>::Write(const std::shared_ptr<IEnemyStats>& value,
                                                                     WriteContext& context) {
  // The cast crosses from the stats interface to the asset base. It gives null for an empty
  // pointer and for stats that are not an asset, and both are written as JSON null.
  auto asset = std::dynamic_pointer_cast<DataAsset>(value);
  if (!asset) return nullptr;
  // A record is written as a reference when the context shares records or when it has a path to be
  // found by. One with neither is written out field by field below, which is the form Read takes
  // as a record of its own.
  if (context.shared || !asset->Path().empty()) return detail::WriteAsset(asset, context);
  if (auto* record = dynamic_cast<const EnemyStatsData*>(asset.get()))
    return detail::WriteFields(detail::RecordFields<EnemyStatsData>(), record, context);
  return nullptr;
}

namespace {

// The pair is a plain contract struct without a Reflect of its own, so its fields are listed here.
const std::vector<FieldInfo>& PairFields() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  // Reading and writing use this one list and so agree on the field names.
  static const std::vector<FieldInfo> fields = [] {
    TypeBuilder<EnemyStatsByGameMode> builder;
    builder.Field("difficultyMode", &EnemyStatsByGameMode::difficultyMode).Field("stats", &EnemyStatsByGameMode::stats);
    return builder.TakeFields();
  }();
  return fields;
}

}  // namespace

bool FieldCodec<EnemyStatsByGameMode, void>::Read(const nlohmann::json& json, EnemyStatsByGameMode& value,
                                                  ReadContext& context) {
  if (!json.is_object()) {
    context.Warn(detail::Expected("an object", json));
    return false;
  }
  if (context.TooDeep()) return false;
  // Unlike the inline record above, the caller's entry is filled directly. The result is true
  // whatever happens to a single field, so one bad field does not reject the entry.
  detail::ReadFields(PairFields(), &value, json, context);
  return true;
}

nlohmann::json FieldCodec<EnemyStatsByGameMode, void>::Write(const EnemyStatsByGameMode& value, WriteContext& context) {
  return detail::WriteFields(PairFields(), &value, context);
}

}  // namespace Engine
