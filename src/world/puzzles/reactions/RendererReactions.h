#pragma once
// Reactions to a checkable event that change how the world is drawn or touched: colliders,
// navigation carving, renderers and materials, user-interface images and texts, particles (see
// CheckableEventReaction). A component of the own object looked up at a raise and missing, or an
// unset reference, makes that raise do nothing.
#include <memory>

#include "platform/async/Task.h"
#include "platform/core/math/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/widgets/Sprite.h"
#include "world/puzzles/reactions/CheckableEventReaction.h"

namespace Engine {
class Collider;
class Material;
class MeshRenderer;
class NavMeshObstacle;
class ParticleSystem;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game {
class IGameRestarter;
}

namespace Orvalis::Game::Environment {

// On achieve, disables `colliderToDisable` and makes the rigid body of its object kinematic.
class DisableColliderOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<DisableColliderOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  Engine::Ref<Engine::Collider> colliderToDisable;
};

// Achieve enables `meshRenderer`, fail disables it.
class EnableRendererOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<EnableRendererOnAchieveCheckableEvent>& t);

 protected:
  bool ListensToFail() const override { return true; }
  void OnAchieved() override { Set(true); }
  void OnFailed() override { Set(false); }

 private:
  void Set(bool enabled);
  Engine::Ref<Engine::MeshRenderer> meshRenderer;
};

// Subscribes when created (not when started), and only to a non-empty name. On achieve, after
// `delay` seconds of game time (rounded to whole milliseconds, halves to even), the own mesh
// renderer's shared material becomes `changeMaterial`; destroyed meanwhile, nothing changes.
// Writing EventToAchieveName moves the subscription to another name.
class ChangeMaterialOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeMaterialOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;
  void SetEventToAchieveName(const std::string& name);

 protected:
  void Awake() override;
  void Start() override {}
  void OnDestroy() override;
  void OnAchieved() override;

 private:
  Engine::Task<> ChangeLater();

  Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
  std::shared_ptr<Engine::Material> changeMaterial;
  float delay = 0.0f;
  bool subscribed = false;
  Engine::Subscription achieve;
};

// On achieve, the own user-interface image shows `sprite`.
class ChangeSpriteOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeSpriteOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  Engine::Sprite sprite;
};

// On achieve, the own user-interface image and text label (each where present) take `color`.
class ChangeUIColorOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<ChangeUIColorOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  Engine::Color color = Engine::Color::White();
};

// On achieve, the own image takes `startColor` at once and fades to `endAlpha` over `duration`
// seconds of game time.
class FadeImageOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<FadeImageOnAchieveCheckableEvent>& t);

 protected:
  void OnAchieved() override;

 private:
  Engine::Color startColor = Engine::Color::White();
  float endAlpha = 0.0f;
  float duration = 0.0f;
};

// Plays `ps` on achieve unless it plays already, and stops it at the end of a game. With
// `subscribeFromStart` off it binds to the event only at each start of a game, so it follows
// the current game's event when its object outlives a game.
class PlayParticleSystemOnAchieveCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<PlayParticleSystemOnAchieveCheckableEvent>& t);
  void Inject(Engine::Resolver& resolver) override;

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnAchieved() override;

 private:
  Engine::Ref<Engine::ParticleSystem> ps;
  IGameRestarter* gameRestarter = nullptr;  // injected
  bool subscribeFromStart = true;
  Engine::Subscriptions gameEvents;
};

// Flips whether `ps` emits on every achieve and every fail.
class EmitParticleSystemOnAchieveOrFailCheckableEvent final : public CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<EmitParticleSystemOnAchieveOrFailCheckableEvent>& t);

 protected:
  bool ListensToFail() const override { return true; }
  void OnAchieved() override { Flip(); }
  void OnFailed() override { Flip(); }

 private:
  void Flip();
  Engine::Ref<Engine::ParticleSystem> ps;
};

}  // namespace Orvalis::Game::Environment

// Achieve: carving of `obstacle` = `setCarveOnAchieve`; fail: its negation.
class EnableOrDisableCarveOnAchieveOrFailCheckableEvent final
    : public Orvalis::Game::Environment::CheckableEventReaction {
 public:
  static void Reflect(Engine::TypeBuilder<EnableOrDisableCarveOnAchieveOrFailCheckableEvent>& t);

 protected:
  bool ListensToFail() const override { return true; }
  void OnAchieved() override { Set(setCarveOnAchieve); }
  void OnFailed() override { Set(!setCarveOnAchieve); }

 private:
  void Set(bool carve);
  Engine::Ref<Engine::NavMeshObstacle> obstacle;
  bool setCarveOnAchieve = true;
};
