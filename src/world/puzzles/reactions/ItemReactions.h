#pragma once
// Reactions to a checkable event that act on items and the player (see CheckableEventReaction).
#include <string>

#include "platform/core/Ref.h"
#include "world/puzzles/reactions/CheckableEventReaction.h"

namespace Engine {
class Transform;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Interaction {
class IAppearItemSource;
class IConsumable;
}  // namespace Orvalis::Game::Interaction

namespace Orvalis::Game::Environment {

// On achieve, the own selectable's item name becomes `newItemName` and its shown name the
// localization of it.
class ChangeItemNameOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeItemNameOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void OnAchieved() override;

 private:
  std::string newItemName;
  ILocalizationService* localizationService = nullptr;  // injected
};

// On achieve, the strong camera shake when the player has room to stand, the soft one otherwise.
class ShakePlayerCameraOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ShakePlayerCameraOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void OnAchieved() override;

 private:
  Player::IPlayer* player = nullptr;  // injected
};

// On achieve, reveals the item of the own object's item source: activated, then placed 0.5 m
// above the own object (rotation kept) when there is no `spawnPoint` or `spawnInProceduralPoint`,
// else at the spawn point's position and angles; with `disableObject` the own object goes off.
class AppearItemOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<AppearItemOnAchieveCheckableEvent>& t);

 protected:
  void Awake() override;
  void OnAchieved() override;

 private:
  bool spawnInProceduralPoint = false;
  Engine::Ref<Engine::Transform> spawnPoint;
  Interaction::IAppearItemSource* appearItemSource = nullptr;  // on the own object
  bool disableObject = false;
};

// On achieve, consumes the own object's consumable with its object hidden.
class ConsumeOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ConsumeOnAchieveCheckableEvent>& t);

 protected:
  void Start() override;
  void OnAchieved() override;

 private:
  Interaction::IConsumable* consumable = nullptr;  // on the own object
};

// On achieve, consumes the own consumable and puts the item of the own item source, moved to
// the own object's place and activated, into the player's hands (the grab is not awaited).
class ConsumeAndExchangeGrabbableOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ConsumeAndExchangeGrabbableOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  void OnAchieved() override;

 private:
  Player::IPlayer* player = nullptr;                        // injected
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Interaction::IConsumable* consumable = nullptr;             // on the own object
  Interaction::IAppearItemSource* appearItemSource = nullptr;  // on the own object
};

}  // namespace Orvalis::Game::Environment
