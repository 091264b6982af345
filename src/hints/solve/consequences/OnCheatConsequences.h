#pragma once
// The small consequences a level puts on a solve-it element's object. Each does its one thing
// when the step runs; a missing reference is an error that ends that consequence (the others
// still run to their end).
#include <memory>
#include <string>

#include "hints/solve/ICheatElement.h"
#include "platform/core/math/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class ObjectTemplate;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Hints {
class IHintsManager;
}
namespace Orvalis::Game::Interaction {
class IFillable;
class Interactable;
class InteractablesProgressableSourceOnSpawnItem;
}  // namespace Orvalis::Game::Interaction
namespace Orvalis::Game::Player {
class IPlayer;
}
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}
namespace Orvalis::Scriptables::Items {
class ItemDataAsset;
}

namespace Orvalis::Data::Progression::Cheat {

// Opens a closed door through its ordinary interaction, conditions and their feedback included.
class OpenDoorOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<OpenDoorOnCheat>& t);

 private:
  Engine::Ref<Engine::GameObject> doorObject;  // authored
};

// Closes an open door at once, without its animation.
class CloseDoorOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<CloseDoorOnCheat>& t);

 private:
  Engine::Ref<Engine::GameObject> doorObject;  // authored
};

// Runs an active, enabled interactable's responses without its conditions.
class InteractInteractableOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<InteractInteractableOnCheat>& t);

 private:
  Engine::Ref<Game::Interaction::Interactable> interactable;  // authored
};

// By default an event already achieved is left alone.
class AchieveCheckableEventOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnCheat>& t);

 private:
  std::string eventToAchieveOnCheatName;  // authored
  bool achieveEventJustOnce = true;       // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

// By default only an achieved event is failed.
class FailCheckableEventOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<FailCheckableEventOnCheat>& t);

 private:
  std::string eventToAchieveOnCheatName;  // authored: the event to fail
  bool failEventJustOnce = true;          // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

// Records the solve-it item's text as a hint shown in this game (the diary lists it).
class AddHintOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<AddHintOnCheat>&) {}

 private:
  Game::Hints::IHintsManager* hintsManager = nullptr;          // injected when bound, else found by type
  Game::ILocalizationService* localizationService = nullptr;  // injected
};

// Reads the renderer's material colour and changes nothing that can be seen.
class AddColorToMaterialOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<AddColorToMaterialOnCheat>& t);

 private:
  Engine::Ref<Engine::MeshRenderer> addColorRenderer;  // authored
  Engine::Color addColor;                              // authored
};

// Gives 3 rounds to a weapon copy the items service has not placed, when it is in the scene.
class RechargeWeaponOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<RechargeWeaponOnCheat>& t);

 private:
  std::shared_ptr<Scriptables::Items::ItemDataAsset> weaponDataAsset;  // authored
  std::shared_ptr<Engine::ObjectTemplate> bulletPrefab;                // authored
  Game::Scene::Spawn::IItemsFacade* itemsFacade = nullptr;             // injected
};

// Fills a container copy the items service has not placed with the named content.
class FillOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<FillOnCheat>& t);

 private:
  std::shared_ptr<Scriptables::Items::ItemDataAsset> fillableAsset;  // authored
  std::string fillEventName;                                         // authored
  Game::Scene::Spawn::IItemsFacade* itemsFacade = nullptr;           // injected
  Game::Interaction::IFillable* fillable = nullptr;                  // the last container filled
};

// Takes an item out of the game: dropped with its animation first when it is in the hand.
class DeleteGrabbableOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<DeleteGrabbableOnCheat>& t);

 private:
  std::shared_ptr<Scriptables::Items::ItemDataAsset> itemAsset;  // authored
  Game::Scene::Spawn::IItemsFacade* itemsController = nullptr;   // injected
  Game::Player::IPlayer* player = nullptr;                       // injected
};

// Disables every interactable of every station of a progressable chain.
class CancelProgressableInteractablesOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<CancelProgressableInteractablesOnCheat>& t);

 private:
  Engine::Ref<Game::Interaction::InteractablesProgressableSourceOnSpawnItem> progressable;  // authored
};

// Deactivates an active object, dropping it at once first when it is the item in the hand.
class InactiveObjectOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<InactiveObjectOnCheat>& t);

 private:
  Engine::Ref<Engine::GameObject> objectToInactive;  // authored
  Game::Player::IPlayer* player = nullptr;           // injected
};

class ActiveObjectOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnCheat>& t);

 private:
  Engine::Ref<Engine::GameObject> objectToActive;  // authored
};

// Sets the interactable's own flag while its object is active.
class EnableInteractableOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<EnableInteractableOnCheat>& t);

 private:
  Engine::Ref<Game::Interaction::Interactable> interactable;  // authored
};

class DisableInteractableOnCheat final : public Engine::Component, public IOnCheat {
 public:
  Engine::Task<> DoOnCheat(Engine::CancellationToken token) override;
  static void Reflect(Engine::TypeBuilder<DisableInteractableOnCheat>& t);

 private:
  Engine::Ref<Game::Interaction::Interactable> interactable;  // authored
};

}  // namespace Orvalis::Data::Progression::Cheat
