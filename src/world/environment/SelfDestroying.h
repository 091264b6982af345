#pragma once
// Components that remove their own object: on impact (leaving an impact effect stuck to what was
// hit), on falling into water, at the end of a game, on the final mission, at once, or on time.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/level/templates/TemplateReference.h"
#include "responses/collision/OnCollision.h"
#include "world/environment/IWater.h"

namespace Engine {
template <class T>
class TypeBuilder;
struct Collision;
}  // namespace Engine
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Game::Environment {

// A water volume; it does nothing else.
class Water final : public Engine::Component, public IWater {
 public:
  static void Reflect(Engine::TypeBuilder<Water>&) {}
};

// Marks what the final mission enables; no behaviour of its own.
class EnableOnFinalMission final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnableOnFinalMission>&) {}
};

// On its object's first collision: its body turns kinematic and its collider off, a copy of
// `impactEffect` (when set, and unless the other's tag is `otherTag`) is placed 0.1 off the first
// contact facing against its normal, under the other object unless that is fixed scenery, and
// removed after `destroyOnSeconds`; then the object is destroyed.
class DestroyOnCollision final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DestroyOnCollision>& t);

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  std::string otherTag = "Grum";
  float destroyOnSeconds = 5.0f;
  Engine::TemplateReference impactEffect;
  bool hit = false;
};

// As DestroyOnCollision, with a list of tags that get no impact effect.
class DestroyOnCollisionIgnoreTags final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DestroyOnCollisionIgnoreTags>& t);

 protected:
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  std::vector<std::string> ignoreTags;
  float destroyOnSeconds = 5.0f;
  Engine::TemplateReference impactEffect;
  bool hit = false;
};

// A collision response: destroys its object when the other object carries an IWater.
class DestroyOnCollisionWater final : public Interaction::OnCollision {
 public:
  static void Reflect(Engine::TypeBuilder<DestroyOnCollisionWater>& t);
  void DoOnCollision(const Engine::Collision& collision) override;
};

// Destroys its object when the game ends.
class DestroyOnEndGame final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<DestroyOnEndGame>&) {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  IGameRestarter* gameRestarter = nullptr;  // injected
  Engine::Subscription onEndGame;
};

// Destroys its object when level data wired to the final mission calls it.
class DestroyOnFinalMission final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DestroyOnFinalMission>&);
  void SelfDestroyOnFinalMission();
};

// Destroys its object immediately when it wakes.
class DestroyOnStart final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DestroyOnStart>&) {}

 protected:
  void Awake() override;
};

// Destroys its object `timeToDestroy` seconds of game time after it starts.
class DestroyOnTime final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DestroyOnTime>& t);

 protected:
  void Start() override;

 private:
  float timeToDestroy = 10.0f;
};

// Destroys its object `timeToDestroy` seconds after each enabling; a later request does not
// cancel an earlier one.
class DestroyOnTimeAfterActive final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<DestroyOnTimeAfterActive>& t);

 protected:
  void OnEnable() override;

 private:
  float timeToDestroy = 0.5f;
};

}  // namespace Orvalis::Game::Environment
