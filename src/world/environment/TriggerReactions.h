#pragma once
// Small reactions of trigger volumes to what enters them: the player (a character controller with
// an IPlayer on its object or above), an enemy (an IAI on the entering object), a collider of a
// tag, a given grabbable item (any collider whose object bears the item object's name) or a
// transport of the player (carrying it or not). Each acts at once in the trigger notification
// and keeps no state but the conditions changer's done flag; the "once" options read the event's
// own Achieved state, which the events provider forgets after every game.
#include <string>
#include <vector>

#include "platform/core/math/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Views {
class ICanvasRoot;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::Game::Interaction {
class Grabbable;
class Interactable;
}  // namespace Orvalis::Game::Interaction
namespace Orvalis::Game::Input {
class IGameInputControllerManager;
}
namespace Orvalis::Game::Player {
class IPlayer;
}
class SetNewConditionsToInteractable;

namespace Orvalis::Game::Environment {

// Whether the entering collider counts as the player, an enemy, the given grabbable item or a
// transport.
bool IsPlayerCollider(const Engine::Collider& other);
bool IsEnemyCollider(const Engine::Collider& other);
bool IsGrabbableCollider(const Engine::Collider& other, const Interaction::Grabbable* grabbable);
// A transport of the player; with `carrying`, only one carrying the player now.
bool IsTransportCollider(const Engine::Collider& other, bool carrying);

// The shared part of the reactions that achieve or fail events.
class CheckableEventTriggerReaction : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;

 protected:
  // Achieves `name`, unless `once` and it is achieved already.
  void Achieve(const std::string& name, bool once) const;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

class AchieveCheckableEventOnPlayerTriggerEnter final : public CheckableEventTriggerReaction {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnPlayerTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string eventToAchieveOnCheatName;
  bool achieveEventJustOnce = true;
};

// Achieves, in list order, each listed event not yet achieved.
class AchieveCheckableEventsOnPlayerTriggerEnter final : public CheckableEventTriggerReaction {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventsOnPlayerTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::vector<std::string> eventsToAchieveNames;
};

class AchieveCheckableEventOnEnemyTriggerEnter final : public CheckableEventTriggerReaction {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnEnemyTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string eventToAchieveName;
  bool achieveOnce = true;
};

// Fails its event only when it is achieved; otherwise nothing.
class FailCheckableEventOnEnemyTriggerEnter final : public CheckableEventTriggerReaction {
 public:
  static void Reflect(Engine::TypeBuilder<FailCheckableEventOnEnemyTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string eventToFailName;
};

class AchieveCheckableEventOnTagTriggerEnter final : public CheckableEventTriggerReaction {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnTagTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string tagToCheck;
  std::string eventToAchieveName;
  bool achieveOnce = true;
};

// Achieves its event when the item enters and fails it when the item leaves again.
class AchieveCheckableEventOnGrabbableTriggerEnter final : public CheckableEventTriggerReaction {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnGrabbableTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  Engine::Ref<Interaction::Grabbable> grabbable;
  std::string checkableEventName;
};

// Activates its object when it is not active in the hierarchy; when it is, deactivates it only
// with unactiveIfActive.
class ActiveObjectOnPlayerTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnPlayerTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;
  bool unactiveIfActive = false;
};

class EnableInteractableOnPlayerTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnableInteractableOnPlayerTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<Interaction::Interactable> interactable;
};

// Puts the item at the transform's position and rotation at once.
class MoveGrabbableToPositionOnGrabbableTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<MoveGrabbableToPositionOnGrabbableTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<Interaction::Grabbable> grabbable;
  Engine::Ref<Engine::Transform> transformWhereMove;
};

// Shows the localized text on the one-line message view on every entry of a collider of its tag;
// without a message view among the game views nothing shows.
class ShowTextOnTriggerEnter final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<ShowTextOnTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string tagToDetect;
  std::string messageText;
  Views::ICanvasRoot* canvasRoot = nullptr;                      // injected
  ILocalizationService* localizationService = nullptr;           // injected
  Utils::ICancellationTokenProvider* tokenProvider = nullptr;    // injected
};

// With `previousCondition`, nothing until `previousEvent` is achieved; then each entry of a
// transport carrying the player achieves `eventToAchieve`.
class AchieveCheckableEventOnTransportTriggerEnter final : public CheckableEventTriggerReaction {
 public:
  static void Reflect(Engine::TypeBuilder<AchieveCheckableEventOnTransportTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  std::string eventToAchieve;
  bool previousCondition = true;
  std::string previousEvent;
};

// With `meetOnce`, the player's first entry gives the interactable its new conditions; clear,
// it does nothing (the level data always sets it).
class ChangeInteractableConditionsOnPlayerTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeInteractableConditionsOnPlayerTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<SetNewConditionsToInteractable> interactable;
  bool meetOnce = false;
  bool changed = false;
};

// A transport carrying the player that enters presses the skip control (the first skip view
// among the input manager's views), when there is one.
class ForceSkipViewOnTransportTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ForceSkipViewOnTransportTriggerEnter>&) {}
  void Inject(Engine::Resolver& resolver) override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Input::IGameInputControllerManager* inputManager = nullptr;  // injected
};

// Any transport that enters, carrying the player or not, is told to let the player go at
// `transformWhereLeavePlayer`.
class FreePlayerFromTransportOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<FreePlayerFromTransportOnTriggerEnter>& t);
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<Engine::Transform> transformWhereLeavePlayer;
};

}  // namespace Orvalis::Game::Environment

// Pushes the player (tag "Player", with an external-moves receiver on its controller) back
// against the way it walked in: `distance` over `duration` seconds along `curve`; a standing
// player is not moved.
class MovePlayerOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<MovePlayerOnTriggerEnter>& t);
  void Inject(Engine::Resolver& resolver) override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::AnimationCurve curve;
  float distance = 0.2f;
  float duration = 0.2f;
  Engine::Ref<Engine::Transform> effectDirectionReferenceTransform;
  Orvalis::Game::Player::IPlayer* player = nullptr;  // injected
};
