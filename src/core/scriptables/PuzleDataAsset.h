#pragma once
// One puzzle of the level: its name, description and icon for the hints screen, and the items,
// sub-puzzles and spawn locations it involves, named in the level data by asset path. Name is the
// authored `puzleName`, not the asset file's name. An authored entry that is not of the list's
// kind is reported when the asset loads and counts as empty.
#include <memory>
#include <string>
#include <vector>

#include "core/scriptables/IPuzleData.h"
#include "platform/level/assets/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Scriptables::Puzles {

class PuzleDataAsset final : public Engine::DataAsset, public IPuzleData {
 public:
  const std::string& Name() const override { return puzleName; }
  const std::string& Description() const override { return puzleDescription; }
  const std::string& Icon() const override { return icon; }
  bool HasCheats() const override { return hasCheats; }
  bool HasRequirements() const override { return hasRequirements; }
  void SetHasRequirements(bool value) override { hasRequirements = value; }

  const std::vector<Items::IItemData*>& Items() const override { return builtItems; }
  const std::vector<IPuzleData*>& Puzles() const override { return builtPuzles; }
  const std::vector<Spawn::ISpawnLocationData*>& Locations() const override { return builtLocations; }
  void Initialize() override;

  static void Reflect(Engine::TypeBuilder<PuzleDataAsset>& t);
  void OnLoaded() override;

 private:
  // Authored fields.
  std::string puzleName;
  std::string puzleDescription;
  std::string icon;
  std::vector<std::shared_ptr<Engine::DataAsset>> locations;
  std::vector<std::shared_ptr<Engine::DataAsset>> items;
  std::vector<std::shared_ptr<Engine::DataAsset>> puzles;
  bool hasCheats = false;

  // Built by Initialize; the authored lists keep their assets alive.
  std::vector<Items::IItemData*> builtItems;
  std::vector<IPuzleData*> builtPuzles;
  std::vector<Spawn::ISpawnLocationData*> builtLocations;
  bool hasRequirements = false;
};

}  // namespace Orvalis::Scriptables::Puzles
