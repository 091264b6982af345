#pragma once
// Reactions to a checkable event that switch interactables (see CheckableEventReaction).
#include "platform/core/Ref.h"
#include "world/puzzles/reactions/CheckableEventReaction.h"

namespace Orvalis::Game::Interaction {
class Interactable;
}

namespace Orvalis::Game::Environment {

// On achieve, `interactable` is enabled.
class EnableInteractableOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<EnableInteractableOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  Engine::Ref<Interaction::Interactable> interactable;
};

// On achieve, the interactable of its own object (looked up at each raise) is disabled.
class DisableInteractableOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<DisableInteractableOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;
};

// Achieve enables `interactable`, fail disables it.
class EnableOrDisableInteractableOnAchieveOrFailCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<EnableOrDisableInteractableOnAchieveOrFailCheckableEvent>& t);

 protected:
  bool ListensToFail() const override { return true; }
  void OnAchieved() override { Set(true); }
  void OnFailed() override { Set(false); }

 private:
  void Set(bool enabled);
  Engine::Ref<Interaction::Interactable> interactable;
};

// Switches an interactable with its collider and its floating-icon anchor's trigger: achieve
// (only with `achieveEnabled`) gives `activeOnAchieve`, fail (only with `failEnabled`) its
// negation, applied to the collider of the interactable's object, then to the trigger of the
// first icon anchor on it or below, then to the interactable.
class ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveOrUnactiveInteractableOnAchieveOrFailCheckableEvent>& t);

 protected:
  bool ListensToAchieve() const override { return achieveEnabled; }
  bool ListensToFail() const override { return failEnabled; }
  void OnAchieved() override { Set(activeOnAchieve); }
  void OnFailed() override { Set(!activeOnAchieve); }

 private:
  void Set(bool active);
  Engine::Ref<Interaction::Interactable> interactable;
  bool activeOnAchieve = true;
  bool achieveEnabled = true;
  bool failEnabled = true;
};

}  // namespace Orvalis::Game::Environment
