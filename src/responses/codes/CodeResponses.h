#pragma once
// Interaction responses of the code locks: switching on the option that the current code selects
// (the code read as a whole decimal number indexes the list; a code that is not one, or a number
// outside the list, selects nothing), revealing an item, and starting or cancelling the game
// timer within which a code must be entered.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class GameObject;
class Resolver;
}  // namespace Engine
namespace Orvalis::Game {
class GameTimer;
}
namespace Orvalis::Game::Data {
class ByDifficultyFloatProvider;
}

namespace Orvalis::Game::Interaction {

class IPasswordsProvider;
class Interactable;
class AppearItemAssetSource;

// The index a code selects in a list of `count` entries, if any.
std::optional<size_t> OptionOfCode(const std::string& code, size_t count);

class ActiveGameObjectByPasswordOnInteract final : public OnInteract {
 public:
  struct GameObjectsOption {
    static void Reflect(Engine::TypeBuilder<GameObjectsOption>& t);
    std::vector<Engine::Ref<Engine::GameObject>> objects;
  };
  static void Reflect(Engine::TypeBuilder<ActiveGameObjectByPasswordOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::vector<GameObjectsOption> gameObjects;       // authored
  std::string passwordID;                           // authored
  IPasswordsProvider* passwordsProvider = nullptr;  // injected
};

class ActiveInteractableByPasswordOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveInteractableByPasswordOnInteract>& t);
  void Inject(Engine::Resolver& r) override;
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  std::vector<Engine::Ref<Interactable>> interactables;  // authored
  std::string passwordID;                                // authored
  IPasswordsProvider* passwordsProvider = nullptr;       // injected
};

// Switches on the item its source hands out (nothing when it hands out none).
class AppearItemOnLocationByPasswordInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<AppearItemOnLocationByPasswordInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<AppearItemAssetSource> appearItemSource;  // authored
};

// Runs the timer for the seconds set for the current difficulty mode and ends with the run (at
// once when the timer already runs); the object stays busy meanwhile.
class InitGameTimerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<InitGameTimerOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<GameTimer> gameTimer;                           // authored
  Engine::Ref<Data::ByDifficultyFloatProvider> timerSeconds;  // authored
};

class CancelGameTimerOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<CancelGameTimerOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 private:
  Engine::Ref<GameTimer> gameTimer;  // authored
};

}  // namespace Orvalis::Game::Interaction
