#pragma once
// The episode antagonist's rest and props.
//
// EnemyRestGrumBehaviour: its Rest state moves between spots. It walks to one rest spot drawn at
// random (only the chosen spot of either list is active, so only it catches the enemy), where the
// level data's PrimaryRestState closes its eyes and it dozes for waitToSecondarySeconds of game
// time; then it gets up, walks to a secondary spot drawn at random, and once that spot's animation
// is done starts over at a new rest spot. Noise or a sighting while dozing makes it get up first;
// while it gets up both are answered with Rest. A doze cut short keeps what is left of its
// countdown for the next one. Eyes open after getting up only for a living enemy that is not
// electrocuted. An empty spot list is reported and leaves the enemy where it is.
//
// GrumObjectsAnimationManager: the props its animations move: a slider sliding in and out with a
// sound, freezing particles, and objects in its hand (one chance in 50 for a special one).
//
// GrumAnimator: the antagonist's animator ability, the standard one.
#include <memory>
#include <string>
#include <vector>

#include "ai/animation/EnemyAnimatorAbility.h"
#include "ai/animation/EnemyDoAnimationOnTriggerEnter.h"
#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IEnemyStateBehaviours.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class AnimationClip;
class GameObject;
class Resolver;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Brask::Game::IA::Enemy {

namespace OIA = ::Orvalis::Game::IA;

class GrumObjectsAnimationManager final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<GrumObjectsAnimationManager>& t);
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Orvalis::Game::Audio::IAudioProvider* audio) { audioProvider = audio; }
  void SetSlider(Engine::GameObject* object, Engine::Transform* inside, Engine::Transform* outside, float seconds,
                 std::string sound);
  void SetFreezeParticles(Engine::GameObject* value);
  void SetObjectsOnHand(std::vector<Engine::Ref<Engine::GameObject>> normal,
                        std::vector<Engine::Ref<Engine::GameObject>> special);

  void SliderIn();
  void SliderOut();
  void EnableFreezeParticles();
  void DisableFreezeParticles();
  void ActiveObjectOnHand();
  void InactiveObjectOnHand();

 protected:
  void Start() override;

 private:
  void Slide(Engine::Transform* to);

  Engine::Ref<Engine::GameObject> slider;
  Engine::Ref<Engine::Transform> sliderInsideTransform;
  Engine::Ref<Engine::Transform> sliderOutsideTransform;
  float sliderMoveTime = 0.0f;
  std::string sliderAudioName;
  Engine::Ref<Engine::GameObject> freezeParticles;
  std::vector<Engine::Ref<Engine::GameObject>> objectsOnHand;
  std::vector<Engine::Ref<Engine::GameObject>> spetialObjectsOnHand;
  Orvalis::Game::Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Subscription onResurrected;
};

class EnemyRestGrumBehaviour final : public OIA::EnemyBehaviour, public OIA::IEnemyRestBehaviour {
 public:
  using Spots = std::vector<Engine::Ref<OIA::EnemyDoAnimationOnTriggerEnter>>;
  static void Reflect(Engine::TypeBuilder<EnemyRestGrumBehaviour>& t);
  EnemyRestGrumBehaviour() { myState = OIA::State::Rest; }
  void Set(Spots rest, Spots secondary, float dozeSeconds, std::shared_ptr<Engine::AnimationClip> getUp,
           GrumObjectsAnimationManager* props);

  // Invoked by the level data (the resting animation's event): the eyes close and it dozes.
  void PrimaryRestState();

  Engine::Task<> BeginBehaviour(OIA::IEnemyAnimator* animator, Engine::CancellationToken token) override;
  void SetBehaviourFinished() override;
  Engine::Task<OIA::State> DoOnSeePlayer(Engine::CancellationToken token) override;
  Engine::Task<OIA::State> DoOnTargetReached(Engine::CancellationToken token) override;
  Engine::Task<OIA::State> DoOnHearNoise(glm::vec3 position, OIA::Location location,
                                         Engine::CancellationToken token) override;

  bool WakingUp() const { return wakingUp; }
  bool Dozing() const { return primaryRestState; }
  float CountDownPrimaryRest() const { return countDownPrimaryRest; }
  OIA::EnemyDoAnimationOnTriggerEnter* CurrentRestSpot() const { return currentBeginWithAnimation.Get(); }
  OIA::EnemyDoAnimationOnTriggerEnter* CurrentSecondarySpot() const { return currentSecondaryAnimation.Get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void BeginRestLoop();
  Engine::Task<> DoSecondaryRest();
  Engine::Task<> PlayChangeToWalk();
  void ShowOnly(const Spots& spots, OIA::EnemyDoAnimationOnTriggerEnter* chosen);

  Spots beginRestAnimationPositions;
  Spots secondaryAnimationPositions;
  float waitToSecondarySeconds = 0.0f;
  std::shared_ptr<Engine::AnimationClip> changeToWalkClip;
  Engine::Ref<GrumObjectsAnimationManager> grumObjectsAnimationManager;
  Engine::Ref<Engine::Transform> nextDestination;

  bool wakingUp = false;
  Engine::Ref<OIA::EnemyDoAnimationOnTriggerEnter> currentBeginWithAnimation;
  Engine::Ref<OIA::EnemyDoAnimationOnTriggerEnter> currentSecondaryAnimation;
  bool primaryRestState = false;
  float countDownPrimaryRest = 0.0f;
  Engine::Subscription onSecondaryDone;
};

class GrumAnimator final : public OIA::EnemyAnimatorAbility {
 public:
  static void Reflect(Engine::TypeBuilder<GrumAnimator>& t);
};

}  // namespace Brask::Game::IA::Enemy
