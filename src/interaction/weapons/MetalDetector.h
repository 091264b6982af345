#pragma once
// The metal detector, a carried item. While held and looking down (more than 40 degrees), every
// 100 ms of game time it measures the nearest detectable to its head among the interactables the
// floating icons currently list (used-up ones, whose interactable is off, no longer count): closer
// than 3 it beeps (the sound starts once per approach), otherwise it is silent; its needle swings
// from -90 degrees (nothing within `detectMaxDistance`) to 90 (at the head). Dropping it stops
// the beep at once. MetalDetectable marks an interactable as buried metal.
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Player {
class IInteractableHUD;
class IItemsInteractorPreview;
class IPlayerCamera;
}  // namespace Orvalis::Game::Player

namespace Orvalis::Game::Interaction {

class IGrabbable;
class ISelectable;

class IMetalDetectable {
 public:
  virtual ~IMetalDetectable() = default;
  virtual Engine::Transform* Transform() const = 0;
  virtual ISelectable* selectable() const = 0;
};

class MetalDetectable final : public Engine::Component, public IMetalDetectable {
 public:
  static void Reflect(Engine::TypeBuilder<MetalDetectable>&) {}
  Engine::Transform* Transform() const override { return position.Get(); }
  ISelectable* selectable() const override { return ownSelectable; }

 protected:
  void Start() override;

 private:
  Engine::Ref<Engine::Transform> position;
  ISelectable* ownSelectable = nullptr;
};

class MetalDetector final : public Engine::Component {
 public:
  static constexpr const char* DetectingSound = "MetalDetectorDetecting";
  static constexpr float BeepDistance = 3.0f;
  static constexpr float LookingDownDegrees = 40.0f;
  static constexpr int StepMilliseconds = 100;

  static void Reflect(Engine::TypeBuilder<MetalDetector>& t);
  void Inject(Engine::Resolver& resolver) override;
  const std::vector<IMetalDetectable*>& CurrentMetalDetectables() const { return candidates; }
  bool Detecting() const { return turnedOnDetecting; }

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  Engine::Task<> Use();
  void DetectStep();
  void StopUsing();
  void OnAddInteractable(Player::IInteractableHUD* holder);
  void OnRemoveInteractable(Player::IInteractableHUD* holder);

  // Authored fields.
  Engine::Ref<Engine::Transform> detectMetalsPosition;
  float detectMaxDistance = 0.0f;
  Engine::Ref<Engine::Transform> detectorBar;

  Player::IItemsInteractorPreview* interactorPreview = nullptr;  // injected
  Player::IPlayerCamera* playerCamera = nullptr;                 // from the injected player
  Audio::IAudioProvider* audioProvider = nullptr;                // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;                    // injected
  IGrabbable* grabbable = nullptr;
  std::vector<IMetalDetectable*> candidates;
  bool canUse = false;
  bool turnedOnDetecting = false;
  Engine::Subscriptions subscriptions;
};

}  // namespace Orvalis::Game::Interaction
