/*
 * Loads into a local first and replaces the kept catalogue only after the type check.
 */
#include "core/data/hints/HintsSource.h"

#include <string>

#include "hints/IHintsData.h"
#include "platform/core/Debug.h"
#include "platform/level/assets/AssetDatabase.h"

namespace Orvalis::Data::Hints {

void HintsSource::Initialize(std::string_view path) {
  std::string error;
  std::shared_ptr<Engine::DataAsset> loaded = assets.TryLoad(std::string(path) + ".json", error);
  // A failed load leaves a null pointer, which the cast passes on, so one test covers both
  // failures.
  auto* catalogue = dynamic_cast<Scriptables::Hints::IHintsData*>(loaded.get());
  if (!catalogue) {
    Engine::Debug::LogError("No se ha encontrado el asset de Hints");
    return;
  }
  // `data` points into the object `asset` owns, so both change together.
  asset = std::move(loaded);
  data = catalogue;
  data->Initialize();
}

}  // namespace Orvalis::Data::Hints
