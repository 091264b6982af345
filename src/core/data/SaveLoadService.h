#pragma once
// The game's preference service, made by the game installer from an object template: every key
// it reads or writes is the template's `prefix` followed directly by the name. Its load and save
// parts are made with that prefix when its object is created, and are null before.
#include <memory>
#include <string>

#include "core/data/ISaveLoadService.h"
#include "platform/core/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Data {

class SaveLoadService final : public Engine::Component, public ISaveLoadService {
 public:
  SaveLoadService() = default;
  explicit SaveLoadService(std::string prefix) : prefix(std::move(prefix)) {}

  ILoadService* LoadService() const override { return loadService.get(); }
  ISaveService* SaveService() const override { return saveService.get(); }

  static void Reflect(Engine::TypeBuilder<SaveLoadService>& t) { t.Field("prefix", &SaveLoadService::prefix); }

 protected:
  void Awake() override;

 private:
  // Authored field.
  std::string prefix;

  std::unique_ptr<ILoadService> loadService;
  std::unique_ptr<ISaveService> saveService;
};

}  // namespace Orvalis::Data
