/*
 * Turns the authored asset references of a puzzle into typed pointer lists for its items,
 * sub-puzzles and locations. Loading only checks the references and logs those of the wrong kind;
 * the typed lists are filled when Initialize runs, which makes the same kind of cast without
 * logging.
 */
#include "core/scriptables/PuzleDataAsset.h"

#include <fmt/format.h>

#include "interaction/items/IItemData.h"
#include "interaction/items/ISpawnLocationData.h"
#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Scriptables::Puzles {
namespace {

template <class T>
std::vector<T*> Build(const std::vector<std::shared_ptr<Engine::DataAsset>>& authored) {
  std::vector<T*> built;
  built.reserve(authored.size());
  // The cast gives null for an empty entry and for one of another kind. The null is kept so that
  // indexes match the authored list: three entries with a wrong second one give pointer, null,
  // pointer.
  for (const auto& asset : authored) built.push_back(dynamic_cast<T*>(asset.get()));
  return built;
}

template <class T>
void ReportWrongKinds(const Engine::DataAsset& owner, std::string_view field, std::string_view kind,
                      const std::vector<std::shared_ptr<Engine::DataAsset>>& authored) {
  for (size_t i = 0; i < authored.size(); ++i) {
    // An entry left empty is passed over silently; only an asset that is present but fails the
    // cast is reported.
    if (!authored[i] || dynamic_cast<const T*>(authored[i].get())) continue;
    Engine::Debug::LogWarning(fmt::format("PuzleDataAsset '{}': '{}[{}]' is a {} asset, not {}; it counts as empty",
                                          owner.Name(), field, i, authored[i]->TypeName(), kind));
  }
}

}  // namespace

void PuzleDataAsset::Initialize() {
  builtItems = Build<Items::IItemData>(items);
  builtPuzles = Build<IPuzleData>(puzles);
  builtLocations = Build<Spawn::ISpawnLocationData>(locations);
}

void PuzleDataAsset::OnLoaded() {
  ReportWrongKinds<Items::IItemData>(*this, "items", "an item", items);
  ReportWrongKinds<IPuzleData>(*this, "puzles", "a puzzle", puzles);
  ReportWrongKinds<Spawn::ISpawnLocationData>(*this, "locations", "a spawn location", locations);
}

void PuzleDataAsset::Reflect(Engine::TypeBuilder<PuzleDataAsset>& t) {
  // The built lists and hasRequirements are not registered, since they are worked out at run time
  // rather than authored.
  t.Field("puzleName", &PuzleDataAsset::puzleName).Names(Engine::NameKind::LocalizationKey)
      .Field("puzleDescription", &PuzleDataAsset::puzleDescription).Names(Engine::NameKind::LocalizationKey)
      .Field("icon", &PuzleDataAsset::icon)
      .Field("locations", &PuzleDataAsset::locations)
      .Field("items", &PuzleDataAsset::items)
      .Field("puzles", &PuzleDataAsset::puzles)
      .Field("hasCheats", &PuzleDataAsset::hasCheats);
}

BRASK_REGISTER_ASSET(PuzleDataAsset);

}  // namespace Orvalis::Scriptables::Puzles
