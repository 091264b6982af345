#pragma once
// The progress service's common part. OnStartNewDay raises OnNewLifeStarts and then switches on
// the day's objects; a form that must not announce new lives overrides it.
#include <vector>

#include "core/data/DifficultyMode.h"
#include "flow/progress/IGameProgressService.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Orvalis::Game {

class GameProgressService : public Engine::Component, public IGameProgressService {
 public:
  struct DifficultyModeDay {
    std::vector<Engine::Ref<Engine::GameObject>> activeGameObjects;
    static void Reflect(Engine::TypeBuilder<DifficultyModeDay>& t);
  };
  struct CustomDifficultyModeProperties {
    Data::DifficultyMode difficulty = Data::DifficultyMode::Ghost;
    std::vector<DifficultyModeDay> days;
    static void Reflect(Engine::TypeBuilder<CustomDifficultyModeProperties>& t);
  };

  static void Reflect(Engine::TypeBuilder<GameProgressService>& t);

  void OnStartNewDay() override;

 protected:
  virtual void UpdatePropertiesByGameMode() = 0;
};

}  // namespace Orvalis::Game
