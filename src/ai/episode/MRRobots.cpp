/*
 * Gives several robots their behaviour: one carries trash between two places, one moves over a
 * puzzle board unchecking squares, and an animation spot accepts only enemies that have IMRMech.
 * The carrier advances on arrivals: DoOnTargetReached plays the work clips, then raises the other
 * place as the next target, while a sighting holds it up with a timed alarm. The cleaner is driven
 * by the board's checked event, which starts a move, and by animation events, which do the
 * unchecking. Both of these work on currentSquare, so it has to be right before an animation is
 * triggered.
 */
#include "ai/episode/MRRobots.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "ai/animation/IEnemyAnimator.h"
#include "core/services/IAudioProvider.h"
#include "core/services/IAudioResult.h"
#include "core/utils/ITimeAdapter.h"
#include "core/utils/extensions/DOTweenExtensions.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Collider.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"
#include "world/puzzles/IBoard.h"
#include "world/puzzles/IBoardSquare.h"

namespace Brask::Game::IA::Enemy {

using Orvalis::Game::Puzzles::IBoardSquare;

// --- trash ---

void MRPrototypeObjectsAnimationManager::Inject(Engine::Resolver& resolver) {
  timeAdapter = &resolver.Resolve<Orvalis::Utils::ITimeAdapter>();
}

void MRPrototypeObjectsAnimationManager::TakeTrash() {
  for (const auto& piece : trash)
    if (Engine::GameObject* go = piece.Get()) go->SetActive(true);
}

// Hides the pieces one after another, with a delay after each, the last included. An empty
// reference costs no delay: three entries with one gone give two delays. Size and element are read
// afresh after each wait.
Engine::Task<> MRPrototypeObjectsAnimationManager::ThrowTrash() {
  for (size_t i = 0; i < trash.size(); ++i) {
    Engine::GameObject* go = trash[i].Get();
    if (!go) continue;
    go->SetActive(false);
    // A member coroutine: it never resumes once its component is destroyed.
    co_await timeAdapter->Delay(200);
  }
}

// --- prototype ---

void MRPrototypePatrolBehaviour::Inject(Engine::Resolver& resolver) {
  timeAdapter = &resolver.Resolve<Orvalis::Utils::ITimeAdapter>();
  audioProvider = &resolver.Resolve<Orvalis::Game::Audio::IAudioProvider>();
}

void MRPrototypePatrolBehaviour::SetWork(Engine::Transform* takePlace, OIA::IEnemyAnimator::Clips takeClips,
                                         Engine::Transform* throwPlace, OIA::IEnemyAnimator::Clips throwClips,
                                         MRPrototypeObjectsAnimationManager* objects) {
  transformToAnim1 = takePlace;
  anim1 = std::move(takeClips);
  transformToAnim2 = throwPlace;
  anim2 = std::move(throwClips);
  objectsAnimationManager = objects;
}

void MRPrototypePatrolBehaviour::SetAlarm(Engine::GameObject* normalFace, Engine::GameObject* alarmFace,
                                          std::string soundName) {
  cheeks = normalFace;
  alarmCheeks = alarmFace;
  alarmAudioName = std::move(soundName);
}

Engine::Task<> MRPrototypePatrolBehaviour::BeginBehaviour(OIA::IEnemyAnimator* animator,
                                                          Engine::CancellationToken token) {
  co_await EnemyBehaviour::BeginBehaviour(animator, token);
  OnBeginPatrol.Raise();
  if (enemyAnimator) enemyAnimator->StartWalking(false);
  OnOpenEyes.Raise();
  // The round starts at the take place, wherever the robot stands.
  if (Engine::Transform* take = transformToAnim1.Get()) OnTargetNewPositionFound.Raise(take->Position());
}

Engine::Task<OIA::State> MRPrototypePatrolBehaviour::DoOnTargetReached(Engine::CancellationToken token) {
  Engine::Transform* take = transformToAnim1.Get();
  Engine::Transform* toss = transformToAnim2.Get();
  // Whatever is not within 1 unit of the take place counts as the throw place: 0.8 away is a take,
  // 1.0 is a throw, and so is a missing take transform. The choice is made before the clips play,
  // so the clips and the trash step that follows agree even if the robot shifts meanwhile.
  const bool atTake = take && glm::distance(transform().Position(), take->Position()) < 1.0f;
  if (enemyAnimator) {
    Engine::Task<bool> work;
    if (atTake)
      work = enemyAnimator->StopAtTransformAndPlayCustomAnimation(take, anim1, true, 0.0f);
    else
      work = enemyAnimator->StopAtTransformAndPlayCustomAnimation(toss, anim2, true, 0.0f);
    co_await work;
  }
  if (IsDestroyed()) co_return myState;
  MRPrototypeObjectsAnimationManager* objects = objectsAnimationManager.Get();
  if (atTake) {
    // From the take place the robot is sent to the throw place with all its trash shown at once;
    // the other branch sends it back.
    if (toss) OnTargetNewPositionFound.Raise(toss->Position());
    if (objects) objects->TakeTrash();
  } else {
    if (take) OnTargetNewPositionFound.Raise(take->Position());
    // Not awaited, so the robot can set off while the pieces are still disappearing.
    if (objects) objects->ThrowTrash().Forget();
  }
  const OIA::State next = co_await EnemyBehaviour::DoOnTargetReached(token);
  co_return next;
}

Engine::Task<OIA::State> MRPrototypePatrolBehaviour::DoOnSeePlayer(Engine::CancellationToken token) {
  const OIA::State answer = co_await EnemyBehaviour::DoOnSeePlayer(token);
  // A sighting during the alarm gets the base class's answer at once. Without this guard it would
  // play the reaction again, and the first sighting to finish would stop the alarm for both.
  if (seeingPlayer) co_return answer;
  seeingPlayer = true;
  if (enemyAnimator) {
    co_await enemyAnimator->SeePlayerReaction(token);
    enemyAnimator->StopWalking();
  }
  // The alarm flashes on its own while this coroutine measures the reaction time and then calls
  // StopAlarm. The answer worked out above is held back until then, so the caller learns the next
  // state only after the alarm.
  DoAlarm(token).Forget();
  co_await timeAdapter->Delay(Orvalis::Utils::TimeSpan(seePlayerReactionTime), token);
  StopAlarm();
  if (enemyAnimator) enemyAnimator->StartWalking();
  seeingPlayer = false;
  co_return answer;
}

Engine::Task<> MRPrototypePatrolBehaviour::DoAlarm(Engine::CancellationToken token) {
  if (doAlarm) co_return;
  doAlarm = true;
  std::shared_ptr<Orvalis::Game::Audio::IAudioResult> sound =
      audioProvider->Play3DSoundFollowingTransform(alarmAudioName, &transform());
  // The flag is read once per pass of about 0.4 s. If StopAlarm comes at 0.9 s and nothing is
  // cancelled, the pass begun at 0.8 s still runs on, puts the normal face back at 1.0 s and ends
  // at 1.2 s.
  while (doAlarm) {
    ShowFace(true);
    // Starts the sound again only once it has ended. As this is checked once per pass, a gap of up
    // to about 0.4 s can be heard.
    if (!sound || !sound->IsPlaying()) sound = audioProvider->Play3DSoundFollowingTransform(alarmAudioName, &transform());
    co_await timeAdapter->Delay(Orvalis::Utils::TimeSpan(0.2), token);
    if (token.IsCancellationRequested()) co_return;
    ShowFace(false);
    co_await timeAdapter->Delay(Orvalis::Utils::TimeSpan(0.2), token);
    if (token.IsCancellationRequested()) co_return;
  }
}

// Stopping the sound alone would not do: a loop still running would find it silent and start it
// again on its next pass.
void MRPrototypePatrolBehaviour::StopAlarm() {
  doAlarm = false;
  audioProvider->Stop3DSoundOfTransform(alarmAudioName, &transform());
}

void MRPrototypePatrolBehaviour::ShowFace(bool alarm) {
  if (Engine::GameObject* normal = cheeks.Get()) normal->SetActive(!alarm);
  if (Engine::GameObject* flashing = alarmCheeks.Get()) flashing->SetActive(alarm);
}

// --- board cleaner ---

void MRBoardCleanerBehaviour::Set(Orvalis::Game::Puzzles::IBoard* onBoard, IBoardSquare* first,
                                  Engine::Animator* animator, Engine::Transform* pulley,
                                  Engine::SkinnedMeshRenderer* rope) {
  board = onBoard;
  firstSquare = first;
  anim = animator;
  pulleyTransform = pulley;
  pulleyMeshRenderer = rope;
}

IBoardSquare* MRBoardCleanerBehaviour::CurrentSquare() const { return currentSquare.Get(); }

void MRBoardCleanerBehaviour::Start() {
  Orvalis::Game::Puzzles::IBoard* b = board.Get();
  // Without a board nothing is subscribed and currentSquare stays unset, so the cleaner remains
  // idle.
  if (!b) return;
  ListenToChecks();
  onReset = b->OnReset.Add([this] { Reset(); });
  currentSquare = firstSquare;
}

// Kept apart from Start because each move drops this subscription and takes it up again at its
// end.
void MRBoardCleanerBehaviour::ListenToChecks() {
  if (Orvalis::Game::Puzzles::IBoard* b = board.Get())
    onChecked = b->OnSquareChecked.Add([this] { LookForSquareToClean(); });
}

void MRBoardCleanerBehaviour::LookForSquareToClean() {
  if (moving) return;
  IBoardSquare* current = currentSquare.Get();
  Orvalis::Game::Puzzles::IBoard* b = board.Get();
  Engine::Animator* a = anim.Get();
  if (!current || !b) return;
  // A check on the square the cleaner stands on only makes it angry; it neither moves nor sets off
  // a new cleaning here.
  if (current->Checked()) {
    if (a) a->SetTrigger("Angry");
    return;
  }
  if (a) {
    // Clears leftover triggers so that an old Clean or Angry does not play in the middle of the
    // coming move.
    a->ResetTrigger("Clean");
    a->ResetTrigger("Angry");
  }
  // Looks one step away only and takes the first checked neighbour in the board's order. A checked
  // square farther off is ignored until a later check finds the cleaner next to it.
  for (IBoardSquare* next : b->GetAdjacentAccessibleSquares(*current))
    if (next && next->Checked()) {
      MoveToSquareToClean(next).Forget();
      return;
    }
}

Engine::Task<> MRBoardCleanerBehaviour::MoveToSquareToClean(IBoardSquare* square) {
  // Checks made during the move are not queued: the subscription is gone until the end, and moving
  // turns away a call that still gets through.
  onChecked.Reset();
  moving = true;
  IBoardSquare* current = currentSquare.Get();
  Engine::Animator* a = anim.Get();
  // Rows are compared before columns, and a lower row means up. A row step shifts the rope by 50
  // within 0 to 100: from 50, up gives 100 and down gives 0, while up from 100 stays at 100. A
  // sideways step keeps the rope value, and MoveRight is also the fallback when there is no
  // current square.
  float ropeTarget = pulleyValue;
  const char* move = "MoveRight";
  if (current && square->Row() < current->Row()) {
    move = "MoveUp";
    ropeTarget = std::min(pulleyValue + 50.0f, 100.0f);
  } else if (current && square->Row() > current->Row()) {
    move = "MoveDown";
    ropeTarget = std::max(pulleyValue - 50.0f, 0.0f);
  } else if (current && square->Column() < current->Column()) {
    move = "MoveLeft";
  }
  if (a) a->SetTrigger(move);
  const glm::vec3 target = square->SquarePositionToInteract();
  // The pulley follows only along X, while the body goes to the full target. Both tweens and the
  // rope's share one duration, so waiting for the body covers all three.
  if (Engine::Transform* pulley = pulleyTransform.Get()) Engine::DOMoveX(*pulley, target.x, secondsToMovement);
  Engine::Tween::To<float>(
      *this, [this] { return pulleyValue; },
      [this](float value) {
        // The value is stored as well as shown, because the next move works out its rope target
        // from pulleyValue.
        pulleyValue = value;
        if (Engine::SkinnedMeshRenderer* rope = pulleyMeshRenderer.Get()) rope->SetBlendShapeWeight(0, value);
      },
      ropeTarget, secondsToMovement);
  Engine::TweenHandle body = Engine::DOMove(transform(), target, secondsToMovement);
  co_await Orvalis::Utils::Extensions::DOTweenExtensions::DOAsync(body);
  if (IsDestroyed()) co_return;
  // Fetched again, as the animator may have gone during the move.
  if ((a = anim.Get())) {
    for (const char* trigger : {"MoveUp", "MoveDown", "MoveLeft", "MoveRight"}) a->ResetTrigger(trigger);
    a->SetFloat("IdleModifier", Engine::Random::Range(0.0f, 1.0f));
  }
  // Set before the Clean trigger: the cleaning events act on currentSquare and would otherwise hit
  // the square just left.
  currentSquare = square;
  if (a) a->SetTrigger("Clean");
  moving = false;
  ListenToChecks();
}

void MRBoardCleanerBehaviour::Reset() {
  currentSquare = firstSquare;
  // A duration of 0 makes this a jump to the first square, not a walk.
  if (IBoardSquare* first = firstSquare.Get()) Engine::DOMove(transform(), first->SquarePositionToInteract(), 0.0f);
}

void MRBoardCleanerBehaviour::BeginCleaningCurrentSquare() {
  IBoardSquare* current = currentSquare.Get();
  // Checked again here and in CleanCurrentSquare, since the square's state can change between the
  // trigger and the event.
  if (current && current->Checked()) current->PreCheck();
}

void MRBoardCleanerBehaviour::CleanCurrentSquare() {
  IBoardSquare* current = currentSquare.Get();
  if (!current || !current->Checked()) return;
  current->Uncheck();
  current->EnemyUncheck();
}

// --- mechs ---

void MRMechDoAnimationOnTriggerEnter::OnEnemyEnter(Engine::Collider& other) {
  // The component must be on the collider's own object. Other enemies pass through the spot
  // without setting off its animation.
  if (other.gameObject().GetComponent<IMRMech>()) EnemyDoAnimationOnTriggerEnter::OnEnemyEnter(other);
}

// --- registration ---

void MRPrototypeObjectsAnimationManager::Reflect(Engine::TypeBuilder<MRPrototypeObjectsAnimationManager>& t) {
  t.Field("trash", &MRPrototypeObjectsAnimationManager::trash);
}
void MRPrototypePatrolBehaviour::Reflect(Engine::TypeBuilder<MRPrototypePatrolBehaviour>& t) {
  t.Field("transformToAnim1", &MRPrototypePatrolBehaviour::transformToAnim1)
      .Field("anim1", &MRPrototypePatrolBehaviour::anim1)
      .Field("transformToAnim2", &MRPrototypePatrolBehaviour::transformToAnim2)
      .Field("anim2", &MRPrototypePatrolBehaviour::anim2)
      .Field("objectsAnimationManager", &MRPrototypePatrolBehaviour::objectsAnimationManager)
      .Field("seePlayerReactionTime", &MRPrototypePatrolBehaviour::seePlayerReactionTime)
      .Field("cheeks", &MRPrototypePatrolBehaviour::cheeks)
      .Field("alarmCheeks", &MRPrototypePatrolBehaviour::alarmCheeks)
      .Field("alarmAudioName", &MRPrototypePatrolBehaviour::alarmAudioName);
}
void MRBoardCleanerBehaviour::Reflect(Engine::TypeBuilder<MRBoardCleanerBehaviour>& t) {
  t.Field("board", &MRBoardCleanerBehaviour::board)
      .Field("firstSquare", &MRBoardCleanerBehaviour::firstSquare)
      .Field("anim", &MRBoardCleanerBehaviour::anim)
      .Field("secondsToMovement", &MRBoardCleanerBehaviour::secondsToMovement)
      .Field("pulleyTransform", &MRBoardCleanerBehaviour::pulleyTransform)
      .Field("pulleyMeshRenderer", &MRBoardCleanerBehaviour::pulleyMeshRenderer);
}
void MRMechDoAnimationOnTriggerEnter::Reflect(Engine::TypeBuilder<MRMechDoAnimationOnTriggerEnter>& t) {
  // Adds no fields of its own; the type differs from its base only in whom it lets in.
  t.Base<OIA::EnemyDoAnimationOnTriggerEnter>();
}

BRASK_REGISTER_COMPONENT(MRPrototypeObjectsAnimationManager);
BRASK_REGISTER_COMPONENT(MRPrototypePatrolBehaviour);
BRASK_REGISTER_COMPONENT(MRBoardCleanerBehaviour);
BRASK_REGISTER_COMPONENT(MRMech);
BRASK_REGISTER_COMPONENT(MRMechDoAnimationOnTriggerEnter);

// Runs during static initialisation. The two events are separate so that the animation decides
// when the square is prepared and when it is really unchecked.
[[maybe_unused]] static const bool cleanerEventsRegistered = [] {
  Engine::AnimationEvents::Register<MRBoardCleanerBehaviour>("BeginCleaningCurrentSquare",
                                                             &MRBoardCleanerBehaviour::BeginCleaningCurrentSquare);
  Engine::AnimationEvents::Register<MRBoardCleanerBehaviour>("CleanCurrentSquare",
                                                             &MRBoardCleanerBehaviour::CleanCurrentSquare);
  return true;
}();

}  // namespace Brask::Game::IA::Enemy
