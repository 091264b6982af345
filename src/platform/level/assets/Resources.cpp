/*
 * Keeps one process-wide pointer to the asset database in use; a Scope swaps its own in and
 * restores the previous one when destroyed, so nested scopes must end in reverse order.
 */
#include "platform/level/assets/Resources.h"

#include <string>

#include "platform/level/assets/AssetDatabase.h"
#include "platform/level/assets/DataAsset.h"

namespace Engine {
namespace {
AssetDatabase*& Installed() {
  static AssetDatabase* assets = nullptr;
  return assets;
}
}  // namespace

Resources::Scope::Scope(AssetDatabase& assets) : previous(Installed()) { Installed() = &assets; }
Resources::Scope::~Scope() { Installed() = previous; }

std::shared_ptr<DataAsset> Resources::Load(std::string_view name) {
  AssetDatabase* assets = Installed();
  if (!assets || name.empty()) return nullptr;
  std::string error;
  // The error text is dropped, so a failed lookup logs nothing here.
  return assets->TryLoad("resources/" + std::string(name) + ".json", error);
}

}  // namespace Engine
