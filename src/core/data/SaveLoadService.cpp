/*
 * Creates both halves of the preference service from one prefix, so what one writes the other
 * finds.
 */
#include "core/data/SaveLoadService.h"

#include "core/data/LoadService.h"
#include "core/data/SaveService.h"
#include "platform/core/Debug.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Data {

BRASK_REGISTER_COMPONENT(SaveLoadService);

void SaveLoadService::Awake() {
  Engine::Debug::LogDebug("Init SaveLoad Service");
  // Each part keeps its own copy, so a later change of prefix reaches neither.
  loadService = std::make_unique<Data::LoadService>(prefix);
  saveService = std::make_unique<Data::SaveService>(prefix);
}

}  // namespace Orvalis::Data
