#pragma once
// Picks the enemy's stats: those of its level provider when it has one, otherwise the first entry
// of its data asset for the current difficulty mode (null, with a warning, when there is none).
#include <memory>

#include "ai/controller/IEnemyProperties.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}
namespace Orvalis::Data {
class ISettings;
}

namespace Orvalis::Game::IA {

class EnemyDataAsset;

class EnemyProperties final : public Engine::Component, public IEnemyProperties {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyProperties>& t);

  IEnemyAsset* Data() const override { return data; }
  void SetData(IEnemyAsset* value) { data = value; }
  IEnemyStats* CurrentStats() const override;

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Data::ISettings* value) { settings = value; }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<EnemyDataAsset> dataAsset;  // authored
  IEnemyAsset* data = nullptr;
  Data::ISettings* settings = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
