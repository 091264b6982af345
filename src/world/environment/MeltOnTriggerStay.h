#pragma once
// An ice block the player can carry that melts once it rests (below 0.2 units/s) inside a volume
// tagged `otherTag`: its effect starts, 2 s of real time later the puddle is laid under it, then
// on game time the block shrinks and the puddle grows until `frozenAmount` runs out, and
// `eventToAchieveOnMelt` is achieved. It cannot be used while it melts, and melts only once.
// The melting belongs to the block: it stops where it is when the block is destroyed (its scene
// unloads), and the puddle, wherever it lies, goes with the block.
#include <string>

#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class BoxCollider;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}
namespace Orvalis::Game::Interaction {
class Interactable;
}

namespace Orvalis::Game::Environment {

class MeltOnTriggerStay final : public Engine::Component {
 public:
  float FrozenAmount() const { return frozenAmount; }
  bool StartedMelting() const { return startedMelting; }

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<MeltOnTriggerStay>& t);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  Engine::Task<> Melt();

  std::string otherTag;                              // authored
  std::string eventToAchieveOnMelt;                  // authored
  Engine::Ref<Engine::Transform> waterDecal;         // authored
  Engine::Ref<Engine::Transform> iceCubeGraphics;    // authored
  Engine::Ref<Engine::BoxCollider> collider;         // its own, found on start
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
  Audio::IAudioProvider* audioProvider = nullptr;                                // injected
  float frozenAmount = 100.0f;                       // authored
  bool startedMelting = false;
  Engine::Ref<Engine::GameObject> vfxMelting;        // authored
  std::string meltingSoundName;                      // authored
  std::string customEventStartMelting;               // authored
  std::string customEventMelted;                     // authored
  Engine::Ref<Interaction::Interactable> iceCubeItem;  // authored
  Engine::Ref<Engine::Rigidbody> rb;                 // its own, found on start
  bool insideGas = false;
};

}  // namespace Orvalis::Game::Environment
