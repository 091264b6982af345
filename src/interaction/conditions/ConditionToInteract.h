#pragma once
// The condition kinds. The event kinds (a named checkable event achieved, every named event
// achieved, a door closed) share a latch: met while the test holds, inverted by checkIfNotMet,
// kept for good by meetOnce after a first true test. Their feedback is the effects of their
// object, except for the kinds that play a second interaction or a message of their own.
#include <memory>
#include <string>
#include <vector>

#include "interaction/conditions/ConditionToInteractBasic.h"
#include "platform/core/Ref.h"

namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Game::Player {
class IItemsGrabber;
}
namespace Orvalis::Scriptables::Items {
class ItemDataAsset;
}
namespace Orvalis::Game::Scene::Spawn {
class IItemsFacade;
}

namespace Engine {
class DataAsset;
}
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Game::Interaction {

class Interactable;
class InteractableOpenClose;

class ConditionToInteract : public ConditionToInteractBasic {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteract>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  bool ConditionIsMet() override;

  std::string mandatoryPreviousEventName;
  bool checkIfNotMet = false;
  bool meetOnce = false;
  bool met = false;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

class ConditionToInteractMultiple final : public ConditionToInteractBasic {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractMultiple>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  bool ConditionIsMet() override;

 private:
  std::vector<std::string> mandatoryPreviousEventNames;
  bool checkIfNotMet = false;
  bool meetOnce = false;
  bool met = false;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

class ConditionToInteractDoorIsClosed final : public ConditionToInteractBasic {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractDoorIsClosed>& t);

 protected:
  bool ConditionIsMet() override;

 private:
  Engine::Ref<InteractableOpenClose> door;
  bool checkIfNotMet = false;
  bool meetOnce = false;
  bool met = false;
};

// Met unless the enemy follows the player alive; no latch, no OnConditionMet.
class ConditionToInteractEnemyIsNotFollowing final : public ConditionToInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractEnemyIsNotFollowing>& t);

 protected:
  bool ConditionIsMet() override;

 private:
  Engine::Ref<Engine::GameObject> enemy;
};

// Its feedback is another interactable's full request, that one's conditions included.
class ConditionToInteractInteractionFeedback final : public ConditionToInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractInteractionFeedback>& t);
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  Engine::Ref<Interactable> interactable;
};

// Its feedback is the localized text as the one-line game message.
class ConditionToInteractTextFeedback final : public ConditionToInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ConditionToInteractTextFeedback>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  std::string responseText;
  Views::ICanvasRoot* canvasRoot = nullptr;                     // injected
  ILocalizationService* localizationService = nullptr;  // injected
};

// Its message says whether the player carries nothing or the wrong item.
class ItemConditionToInteractTextFeedback final : public ConditionToInteract {
 public:
  static void Reflect(Engine::TypeBuilder<ItemConditionToInteractTextFeedback>& t);
  void Inject(Engine::Resolver& resolver) override;
  Engine::Task<> ShowConditionFeedback(Engine::CancellationToken token) override;

 private:
  std::shared_ptr<Engine::DataAsset> conditionItem;
  std::string responseTextWithoutItem;
  std::string responseTextWithWrongItem;
  Views::ICanvasRoot* canvasRoot = nullptr;                          // injected
  Scene::Spawn::IItemsFacade* itemsFacade = nullptr;                 // injected
  Player::IItemsGrabber* itemsGrabber = nullptr;                     // the player's, injected
  ILocalizationService* localizationService = nullptr;     // injected
};

// Shows a text as the one-line game message and waits for it; nothing without a message view.
Engine::Task<> ShowGameMessage(Views::ICanvasRoot& canvasRoot, std::string text, Engine::CancellationToken token);

}  // namespace Orvalis::Game::Interaction
