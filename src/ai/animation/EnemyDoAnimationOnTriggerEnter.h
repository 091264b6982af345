#pragma once
// Trigger volumes that make an entering enemy walk to a spot and play clips there. The enemy's
// animator may refuse (sight reaction, dead or disabled enemy): then nothing is announced. A
// running enemy (a chase) is left alone. Each entry starts its own reaction. The sequence variant
// plays steps in order, each sliding the enemy from its begin place to its end place during the
// step's first clip, and stops at the first refused step; OnAnimationDone comes once per step.
#include <memory>
#include <string>
#include <vector>

#include "ai/animation/IEnemyAnimator.h"
#include "ai/animation/IEnemyDoAnimationTrigger.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Collider;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::CheckableEvents {
class ICheckableEventsProvider;
}

namespace Orvalis::Game::IA {

class IEnemyWalker;

class EnemyDoAnimationOnTriggerEnter : public Engine::Component, public IEnemyDoAnimationTrigger {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyDoAnimationOnTriggerEnter>& t);
  Engine::Transform* TransformWhereDoAnimation() const override { return transformWhereDoAnimation.Get(); }

  void Inject(Engine::Resolver& resolver) override;
  void Inject(CheckableEvents::ICheckableEventsProvider* provider) { checkableEventsProvider = provider; }
  void Set(Engine::Transform* where, IEnemyAnimator::Clips playClips, bool walkAfter = true) {
    transformWhereDoAnimation = where;
    clips = std::move(playClips);
    walkAfterAnimation = walkAfter;
  }
  void SetModifier(std::string variableName, IEnemyAnimator::Clips clipsWhenSet) {
    reactionModifierVariableName = std::move(variableName);
    modifiedClips = std::move(clipsWhenSet);
  }
  void SetCheckableEventToAchieve(std::string name) { checkableEventToAchieve = std::move(name); }

 protected:
  void OnTriggerEnter(Engine::Collider& other) final { OnEnemyEnter(other); }
  virtual void OnEnemyEnter(Engine::Collider& other);

 private:
  Engine::Task<> DoAnimation(IEnemyAnimator* animator, IEnemyAnimator::Clips chosen);

  Engine::Ref<Engine::Transform> transformWhereDoAnimation;
  IEnemyAnimator::Clips clips;
  bool walkAfterAnimation = true;
  std::string reactionModifierVariableName;
  IEnemyAnimator::Clips modifiedClips;
  std::string checkableEventToAchieve;
  CheckableEvents::ICheckableEventsProvider* checkableEventsProvider = nullptr;  // injected
};

// The same, for entering colliders tagged enemyTag only.
class TaggedEnemyDoAnimationOnTriggerEnter final : public EnemyDoAnimationOnTriggerEnter {
 public:
  static void Reflect(Engine::TypeBuilder<TaggedEnemyDoAnimationOnTriggerEnter>& t);
  void SetEnemyTag(std::string tag) { enemyTag = std::move(tag); }

 protected:
  void OnEnemyEnter(Engine::Collider& other) override;

 private:
  std::string enemyTag;
};

struct AnimationWithTranslation {
  Engine::Ref<Engine::Transform> beginInTransform;
  IEnemyAnimator::Clips animationClips;
  Engine::Ref<Engine::Transform> endInTransform;

  // Walks to the begin place and plays the clips; the first clip that starts (a later one of the
  // same enemy if this play was refused) slides the enemy onto the end place over its length.
  // Answers whether the whole list played.
  Engine::Task<bool> DoAnimation(IEnemyAnimator* animator, IEnemyWalker* walker) const;

  template <class T>
  static void Reflect(Engine::TypeBuilder<T>& t) {
    t.Field("beginInTransform", &AnimationWithTranslation::beginInTransform)
        .Field("animationClips", &AnimationWithTranslation::animationClips)
        .Field("endInTransform", &AnimationWithTranslation::endInTransform);
  }
};

class EnemyDoAnimationSequenceOnTriggerEnter final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<EnemyDoAnimationSequenceOnTriggerEnter>& t);
  Engine::Event<> OnAnimationDone;
  void Set(std::string tag, std::vector<AnimationWithTranslation> steps) {
    enemyTag = std::move(tag);
    animations = std::move(steps);
  }

 protected:
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Task<> PlaySteps(IEnemyAnimator* animator, IEnemyWalker* walker);

  std::string enemyTag;
  std::vector<AnimationWithTranslation> animations;
};

}  // namespace Orvalis::Game::IA
