#pragma once
// Track carts driven by checkable events: one component starts a cart towards speed 5 on its
// come event and again on its go-away event, in turn, playing a sound that follows the moving
// object; stoppers along the path brake the cart that enters them to 0 over 1.5 s, achieve their
// event and hand over to the next stopper; one more sets the cart's speed at once on an event.
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Collider;
class TrackCart;
class Transform;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Cutscenes {

// Listens to one of its two events at a time, the come event first: each achievement of the one
// listened to swaps to the other and ramps the cart's speed to 5 over 1.5 s with its sound. When
// disabled it stops every sound of `cinemachineTransform`.
class InitCinemachineOnAchieveCheckableEvent final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<InitCinemachineOnAchieveCheckableEvent>& t);

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Come();
  void GoAway();
  Engine::Task<> Ramp();

  std::string eventToComeName;                        // authored
  std::string eventToGoAwayName;                      // authored
  Engine::Ref<Engine::TrackCart> cinemachine;         // authored
  std::string cinemachineSoundName;                   // authored
  Engine::Ref<Engine::Transform> cinemachineTransform;  // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Audio::IAudioProvider* audioProvider = nullptr;                                // injected
  Engine::Subscription onCome;
  Engine::Subscription onGoAway;
};

// A stopper on a trigger along the path: the cart entering it brakes to 0 over 1.5 s, then
// `eventToAchieveOnStop` (when set) is achieved, the sounds of `cinemachineTransform` stop, and
// this stopper's object gives way to `nextStopper`'s. A collider without a cart changes nothing.
class StopCinemachineOnTriggerEnter final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<StopCinemachineOnTriggerEnter>& t);

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Task<> Brake(Engine::TrackCart& cart);

  std::string eventToAchieveOnStop;                           // authored
  Engine::Ref<StopCinemachineOnTriggerEnter> nextStopper;     // authored
  Engine::Ref<Engine::Transform> cinemachineTransform;        // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Audio::IAudioProvider* audioProvider = nullptr;                                // injected
};

// On every achievement of `eventToCheckName` the cart's speed becomes `speed` at once.
class SetSpeedToCinemachineOnAchieveCheckableEvent final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<SetSpeedToCinemachineOnAchieveCheckableEvent>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::TrackCart> cinemachine;  // authored
  float speed = 0.0f;                          // authored
  std::string eventToCheckName;                // authored
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Engine::Subscription onAchieve;
};

}  // namespace Orvalis::Game::Cutscenes
