#pragma once
// The episode's robots.
//
// MRPrototypePatrolBehaviour: the prototype's Patrol is a shuttle. Within 1 m of its take place it
// plays anim1 there, takes its trash and leaves for the throw place; anywhere else it plays anim2
// at the throw place, throws the trash piece by piece and leaves for the take place. A sighting
// stops it with its alarm (the alarm face flashing every 200 ms, the alarm sound started again
// whenever it has ended) for seePlayerReactionTime seconds of game time before it answers; a
// second sighting meanwhile is answered at once. A play that gives no sound instance is tried
// again at the next flash.
//
// MRBoardCleanerBehaviour: a robot on a pulley over a board of squares. On every checked square
// of the board it moves onto the first checked square next to its own that is reachable from it,
// tweening the pulley sideways and its rope (blend shape 0) up or down by 50 per row; a checked
// square under it makes it angry instead. Checks during a move go unnoticed. The board's reset puts
// it back on its first square.
//
// MRMechDoAnimationOnTriggerEnter: an animation spot that only mechs (objects with an IMRMech)
// set off.
#include <memory>
#include <string>
#include <vector>

#include "ai/animation/EnemyDoAnimationOnTriggerEnter.h"
#include "ai/behaviours/EnemyBehaviour.h"
#include "ai/behaviours/IEnemyPatrolBehaviour.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class AnimationClip;
class Animator;
class GameObject;
class Resolver;
class SkinnedMeshRenderer;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Audio {
class IAudioProvider;
class IAudioResult;
}  // namespace Orvalis::Game::Audio
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Puzzles {
class IBoard;
class IBoardSquare;
}  // namespace Orvalis::Game::Puzzles

namespace Brask::Game::IA::Enemy {

namespace OIA = ::Orvalis::Game::IA;

class MRPrototypeObjectsAnimationManager final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<MRPrototypeObjectsAnimationManager>& t);
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Orvalis::Utils::ITimeAdapter* time) { timeAdapter = time; }
  void SetTrash(std::vector<Engine::Ref<Engine::GameObject>> value) { trash = std::move(value); }

  void TakeTrash();
  // One piece every 200 ms of game time, in list order; ends with the component.
  Engine::Task<> ThrowTrash();

 private:
  std::vector<Engine::Ref<Engine::GameObject>> trash;
  Orvalis::Utils::ITimeAdapter* timeAdapter = nullptr;  // injected
};

class MRPrototypePatrolBehaviour final : public OIA::EnemyBehaviour, public OIA::IEnemyPatrolBehaviour {
 public:
  static void Reflect(Engine::TypeBuilder<MRPrototypePatrolBehaviour>& t);
  MRPrototypePatrolBehaviour() { myState = OIA::State::Patrol; }
  void Inject(Engine::Resolver& resolver) override;
  void Inject(Orvalis::Utils::ITimeAdapter* time, Orvalis::Game::Audio::IAudioProvider* audio) {
    timeAdapter = time;
    audioProvider = audio;
  }
  void SetWork(Engine::Transform* takePlace, OIA::IEnemyAnimator::Clips takeClips, Engine::Transform* throwPlace,
               OIA::IEnemyAnimator::Clips throwClips, MRPrototypeObjectsAnimationManager* objects);
  void SetAlarm(Engine::GameObject* normalFace, Engine::GameObject* alarmFace, std::string soundName);

  Engine::Task<> BeginBehaviour(OIA::IEnemyAnimator* animator, Engine::CancellationToken token) override;
  Engine::Task<OIA::State> DoOnSeePlayer(Engine::CancellationToken token) override;
  Engine::Task<OIA::State> DoOnTargetReached(Engine::CancellationToken token) override;

  Engine::Task<> DoAlarm(Engine::CancellationToken token);
  void StopAlarm();
  bool AlarmOn() const { return doAlarm; }

 private:
  void ShowFace(bool alarm);

  Engine::Ref<Engine::Transform> transformToAnim1;
  std::vector<std::shared_ptr<Engine::AnimationClip>> anim1;
  Engine::Ref<Engine::Transform> transformToAnim2;
  std::vector<std::shared_ptr<Engine::AnimationClip>> anim2;
  Engine::Ref<MRPrototypeObjectsAnimationManager> objectsAnimationManager;
  float seePlayerReactionTime = 5.0f;
  Engine::Ref<Engine::GameObject> cheeks;
  Engine::Ref<Engine::GameObject> alarmCheeks;
  std::string alarmAudioName;

  Orvalis::Utils::ITimeAdapter* timeAdapter = nullptr;              // injected
  Orvalis::Game::Audio::IAudioProvider* audioProvider = nullptr;    // injected
  bool seeingPlayer = false;
  bool doAlarm = false;
};

class MRBoardCleanerBehaviour final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<MRBoardCleanerBehaviour>& t);
  void Set(Orvalis::Game::Puzzles::IBoard* onBoard, Orvalis::Game::Puzzles::IBoardSquare* first,
           Engine::Animator* animator, Engine::Transform* pulley, Engine::SkinnedMeshRenderer* rope);

  // Invoked by the cleaning animation's events.
  void BeginCleaningCurrentSquare();
  void CleanCurrentSquare();

  Orvalis::Game::Puzzles::IBoardSquare* CurrentSquare() const;
  float PulleyValue() const { return pulleyValue; }
  void SetPulleyValue(float value) { pulleyValue = value; }
  bool Moving() const { return moving; }

 protected:
  void Start() override;

 private:
  void ListenToChecks();
  void LookForSquareToClean();
  Engine::Task<> MoveToSquareToClean(Orvalis::Game::Puzzles::IBoardSquare* square);
  void Reset();

  Engine::Ref<Orvalis::Game::Puzzles::IBoard> board;
  Engine::Ref<Orvalis::Game::Puzzles::IBoardSquare> firstSquare;
  Engine::Ref<Engine::Animator> anim;
  float secondsToMovement = 2.33f;
  Engine::Ref<Engine::Transform> pulleyTransform;
  Engine::Ref<Engine::SkinnedMeshRenderer> pulleyMeshRenderer;
  Engine::Ref<Orvalis::Game::Puzzles::IBoardSquare> currentSquare;
  float pulleyValue = 0.0f;
  bool moving = false;
  Engine::Subscription onChecked, onReset;
};

class IMRMech {
 public:
  virtual ~IMRMech() = default;
};

class MRMech final : public Engine::Component, public IMRMech {
 public:
  static void Reflect(Engine::TypeBuilder<MRMech>&) {}
};

class MRMechDoAnimationOnTriggerEnter final : public OIA::EnemyDoAnimationOnTriggerEnter {
 public:
  static void Reflect(Engine::TypeBuilder<MRMechDoAnimationOnTriggerEnter>& t);

 protected:
  void OnEnemyEnter(Engine::Collider& other) override;
};

}  // namespace Brask::Game::IA::Enemy
