#include "core/data/SaveLoadService.h"

#include "core/data/LoadService.h"
#include "core/data/SaveService.h"
#include "platform/core/Debug.h"

namespace Orvalis::Data {

void SaveLoadService::Awake() {
  Engine::Debug::Log("Init SaveLoad Service");
  loadService = std::make_unique<Data::LoadService>(prefix);
  saveService = std::make_unique<Data::SaveService>(prefix);
}

}  // namespace Orvalis::Data
