#pragma once
// An enemy's two door probes. The forward probe casts a short ray from its origin along the
// enemy's forward direction every secondsBetweenChecking and reports an enabled enemy-usable
// interactable it strikes, unless that is an open door. The door-close detector reports an open
// door whose trigger the enemy leaves once nobody is left crossing it (judged at the end of the
// frame, when the trigger has counted the exit whatever the order of the two notifications).
#include <cstdint>

#include <glm/vec3.hpp>

#include "ai/doors/IEnemyInteractableDetector.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
class Resolver;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}

namespace Orvalis::Game::IA {

class EnemyInteractableDetector final : public Engine::Component, public IEnemyInteractableDetector {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyInteractableDetector>& t);
  void BeginAbility() override;
  void StopAbility() override { checking = false; }
  bool Checking() const { return checking; }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Utils::ITimeAdapter* time) { timeAdapter = time; }
  void Set(Engine::Transform* origin, std::uint32_t layers, bool interact = true) {
    originTransform = origin;
    layersToCheck = layers;
    canInteract = interact;
  }

 protected:
  void OnDestroy() override { checking = false; }

 private:
  Engine::Task<> Probe();
  void ProbeOnce();

  std::uint32_t layersToCheck = 0xffffffffu;
  Engine::Ref<Engine::Transform> originTransform;
  float secondsBetweenChecking = 0.5f;
  float minDistance = 0.6f;
  bool canInteract = true;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  bool checking = false;
  glm::vec3 lastHitNormal{0.0f};
  bool debugs = false;
};

class EnemyInteractableDoorCloseDetector final : public Engine::Component, public IEnemyInteractableDetector {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyInteractableDoorCloseDetector>&) {}
  void BeginAbility() override { checking = true; }
  void StopAbility() override { checking = false; }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(Utils::ITimeAdapter* time) { timeAdapter = time; }

 protected:
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  Engine::Task<> JudgeExit(Engine::Ref<Engine::GameObject> doorway);

  bool checking = false;
  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

}  // namespace Orvalis::Game::IA
