#pragma once
// Reactions to a checkable event that switch scene objects on and off. Each reacts on every
// raise after its object started (see CheckableEventReaction); an unset object is skipped.
#include <vector>

#include "platform/core/Ref.h"
#include "world/puzzles/reactions/CheckableEventReaction.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Orvalis::Game::Environment {

// On achieve, the active flag of `objectToActive` becomes `setEnabledState`.
class ActiveObjectOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;
  bool setEnabledState = true;
};

class DeactivateObjectOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<DeactivateObjectOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  Engine::Ref<Engine::GameObject> objectToDeactivate;
};

// On achieve, each object not active in the hierarchy is activated; an active one is deactivated
// with `disactiveIfActived` (so successive raises toggle it) and left alone otherwise.
class ActiveObjectsOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectsOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> objectsToActive;
  bool disactiveIfActived = true;
};

// On achieve, puts `objectToActive` at the pose of `transformWhereActive`, then sets its active
// flag to `active`.
class ActiveObjectOnTransformOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveObjectOnTransformOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;
  Engine::Ref<Engine::Transform> transformWhereActive;
  bool active = true;
};

// Achieve: active flag = `activeOnAchieve`; fail: its negation.
class ActiveOrUnactiveOnAchieveOrFailCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveOrUnactiveOnAchieveOrFailCheckableEvent>& t);

 protected:
  bool ListensToFail() const override { return true; }
  void OnAchieved() override { Set(activeOnAchieve); }
  void OnFailed() override { Set(!activeOnAchieve); }

 private:
  void Set(bool active);
  Engine::Ref<Engine::GameObject> objectToActive;
  bool activeOnAchieve = true;
};

class ActiveOrUnactiveObjectsOnAchieveOrFailCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveOrUnactiveObjectsOnAchieveOrFailCheckableEvent>& t);

 protected:
  bool ListensToFail() const override { return true; }
  void OnAchieved() override { Set(activeOnAchieve); }
  void OnFailed() override { Set(!activeOnAchieve); }

 private:
  void Set(bool active);
  std::vector<Engine::Ref<Engine::GameObject>> objectsToActive;
  bool activeOnAchieve = true;
};

// On achieve, activates `objectToActive`, then deactivates `objectToUnactive`.
class SwitchBetweenObjectsOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<SwitchBetweenObjectsOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  Engine::Ref<Engine::GameObject> objectToActive;
  Engine::Ref<Engine::GameObject> objectToUnactive;
};

// Achieve activates the object and fail deactivates it, or with `alwaysSwitchActiveState` both
// flip it; each writes its line to the developer log first.
class SwitchGameObjectOnAchieveOrFailCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<SwitchGameObjectOnAchieveOrFailCheckableEvent>& t);

 protected:
  bool ListensToFail() const override { return true; }
  void OnAchieved() override;
  void OnFailed() override;

 private:
  Engine::Ref<Engine::GameObject> objectToSwitchActiveState;
  bool alwaysSwitchActiveState = false;
};

}  // namespace Orvalis::Game::Environment
