/*
 * Runs the antagonist's rest cycle and its animated props. The cycle is a chain of callbacks, not
 * one loop: BeginRestLoop activates a spot and raises its position as the target, an animation
 * event calls PrimaryRestState, Update counts the doze down and launches DoSecondaryRest, and the
 * secondary spot's OnAnimationDone leads back to BeginRestLoop. Two flags steer it:
 * primaryRestState lets the countdown run, and wakingUp marks the get-up clip. The props have no
 * such cycle; their public actions are registered as animation events at the end.
 */
#include "ai/episode/GrumCharacter.h"

#include "ai/animation/IEnemyAnimator.h"
#include "ai/damage/IKillable.h"
#include "ai/reactions/RandomPick.h"
#include "core/services/IAudioProvider.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/effects/ParticleSystem.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "world/IElectrocutable.h"

namespace Brask::Game::IA::Enemy {

using Spot = OIA::EnemyDoAnimationOnTriggerEnter;

// --- props ---

void GrumObjectsAnimationManager::Inject(Engine::Resolver& resolver) {
  audioProvider = &resolver.Resolve<Orvalis::Game::Audio::IAudioProvider>();
}

void GrumObjectsAnimationManager::SetSlider(Engine::GameObject* object, Engine::Transform* inside,
                                            Engine::Transform* outside, float seconds, std::string sound) {
  slider = object;
  sliderInsideTransform = inside;
  sliderOutsideTransform = outside;
  sliderMoveTime = seconds;
  sliderAudioName = std::move(sound);
}

void GrumObjectsAnimationManager::SetFreezeParticles(Engine::GameObject* value) { freezeParticles = value; }

void GrumObjectsAnimationManager::SetObjectsOnHand(std::vector<Engine::Ref<Engine::GameObject>> normal,
                                                   std::vector<Engine::Ref<Engine::GameObject>> special) {
  objectsOnHand = std::move(normal);
  spetialObjectsOnHand = std::move(special);
}

void GrumObjectsAnimationManager::Start() {
  Engine::GameObject* s = slider.Get();
  Engine::Transform* outside = sliderOutsideTransform.Get();
  // Puts the slider at its outside pose at once, without tween or sound. This is also the only
  // place that sets its rotation, since Slide moves just the position.
  if (s && outside) s->transform().SetPositionAndRotation(outside->Position(), outside->Rotation());
  if (auto* killable = GetComponent<OIA::IKillable>())
    onResurrected = killable->OnBeResurrected.Add([this] { SliderOut(); });
}

void GrumObjectsAnimationManager::SliderIn() { Slide(sliderInsideTransform.Get()); }
void GrumObjectsAnimationManager::SliderOut() { Slide(sliderOutsideTransform.Get()); }

void GrumObjectsAnimationManager::Slide(Engine::Transform* to) {
  Engine::GameObject* s = slider.Get();
  // A missing slider or end transform skips the sound as well as the move.
  if (!s || !to) return;
  // The tween is not awaited, so the sound starts together with the movement.
  Engine::DOMove(s->transform(), to->Position(), sliderMoveTime);
  if (audioProvider) audioProvider->Play3DSoundAtTransform(sliderAudioName, &s->transform());
}

void GrumObjectsAnimationManager::EnableFreezeParticles() {
  Engine::GameObject* particles = freezeParticles.Get();
  if (!particles) return;
  particles->SetActive(true);
  if (auto* ps = particles->GetComponent<Engine::ParticleSystem>()) ps->Play();
}

void GrumObjectsAnimationManager::DisableFreezeParticles() {
  if (Engine::GameObject* particles = freezeParticles.Get()) particles->SetActive(false);
}

// Shows one object and hides none. InactiveObjectOnHand has to run between two picks, or the hand
// may show two objects at once.
void GrumObjectsAnimationManager::ActiveObjectOnHand() {
  const bool special = Engine::Random::Range(0, 50) == 7;
  const auto& list = special ? spetialObjectsOnHand : objectsOnHand;
  if (const auto* chosen = OIA::PickRandom(*this, list, special ? "spetialObjectsOnHand" : "objectsOnHand"))
    if (Engine::GameObject* go = chosen->Get()) go->SetActive(true);
}

// Goes through both lists because the pick is not remembered.
void GrumObjectsAnimationManager::InactiveObjectOnHand() {
  for (const auto* list : {&objectsOnHand, &spetialObjectsOnHand})
    for (const auto& object : *list)
      if (Engine::GameObject* go = object.Get()) go->SetActive(false);
}

// --- rest ---

void EnemyRestGrumBehaviour::Set(Spots rest, Spots secondary, float dozeSeconds,
                                 std::shared_ptr<Engine::AnimationClip> getUp, GrumObjectsAnimationManager* props) {
  beginRestAnimationPositions = std::move(rest);
  secondaryAnimationPositions = std::move(secondary);
  waitToSecondarySeconds = dozeSeconds;
  changeToWalkClip = std::move(getUp);
  grumObjectsAnimationManager = props;
  // Repeats what Awake does, for spots handed over after Awake has run; otherwise those spots
  // would keep whatever active state they came with.
  ShowOnly(beginRestAnimationPositions, nullptr);
  ShowOnly(secondaryAnimationPositions, nullptr);
}

void EnemyRestGrumBehaviour::Awake() {
  ShowOnly(beginRestAnimationPositions, nullptr);
  ShowOnly(secondaryAnimationPositions, nullptr);
}

// Passing nullptr as chosen hides the whole list, since no live spot equals it. Empty references
// are skipped.
void EnemyRestGrumBehaviour::ShowOnly(const Spots& spots, Spot* chosen) {
  for (const auto& spot : spots)
    if (Spot* s = spot.Get()) s->gameObject().SetActive(s == chosen);
}

void EnemyRestGrumBehaviour::PrimaryRestState() {
  OnCloseEyes.Raise();
  primaryRestState = true;
}

Engine::Task<> EnemyRestGrumBehaviour::BeginBehaviour(OIA::IEnemyAnimator* animator, Engine::CancellationToken token) {
  co_await EnemyBehaviour::BeginBehaviour(animator, token);
  // The countdown is refilled here and when it runs out in Update, but not in PrimaryRestState.
  // With a wait of 20 s, a doze broken off after 5 s leaves 15 s for the next doze within the same
  // begin.
  countDownPrimaryRest = waitToSecondarySeconds;
  if (enemyAnimator) enemyAnimator->StartWalking(false);
  OnOpenEyes.Raise();
  BeginRestLoop();
}

void EnemyRestGrumBehaviour::BeginRestLoop() {
  // Drops the link to the last secondary spot first, so that its animation cannot start another
  // round while the enemy is on its way to the new rest spot.
  onSecondaryDone.Reset();
  ShowOnly(beginRestAnimationPositions, nullptr);
  const auto* chosen = OIA::PickRandom(*this, beginRestAnimationPositions, "beginRestAnimationPositions");
  Spot* spot = chosen ? chosen->Get() : nullptr;
  if (!spot) return;
  currentBeginWithAnimation = spot;
  spot->gameObject().SetActive(true);
  // Raising the position is what sends the enemy to the spot; the active spot then handles the
  // arrival.
  if (Engine::Transform* where = spot->TransformWhereDoAnimation()) OnTargetNewPositionFound.Raise(where->Position());
}

void EnemyRestGrumBehaviour::Update() {
  if (!primaryRestState) return;
  countDownPrimaryRest -= Engine::Time::DeltaTime();
  if (countDownPrimaryRest > 0.0f) return;
  // Cleared before the launch. Left set, the refilled countdown would go on running while the
  // enemy gets up and walks away.
  primaryRestState = false;
  countDownPrimaryRest = waitToSecondarySeconds;
  DoSecondaryRest().Forget();
}

Engine::Task<> EnemyRestGrumBehaviour::DoSecondaryRest() {
  ShowOnly(secondaryAnimationPositions, nullptr);
  const auto* chosen = OIA::PickRandom(*this, secondaryAnimationPositions, "secondaryAnimationPositions");
  Spot* spot = chosen ? chosen->Get() : nullptr;
  if (!spot) co_return;
  currentSecondaryAnimation = spot;
  spot->gameObject().SetActive(true);
  // The new target is raised only after the get-up clip, so the enemy is not sent off while still
  // rising.
  co_await PlayChangeToWalk();
  // Read again after the wait, because the spot may be gone by then.
  Spot* still = currentSecondaryAnimation.Get();
  if (!still) co_return;
  onSecondaryDone = still->OnAnimationDone.Add([this] { BeginRestLoop(); });
  if (Engine::Transform* where = still->TransformWhereDoAnimation()) OnTargetNewPositionFound.Raise(where->Position());
}

// Shared by the end of a doze, a noise and a sighting. Until the clip is over, wakingUp makes
// DoOnHearNoise and DoOnSeePlayer return at once, so a second stimulus cannot start the clip
// again.
Engine::Task<> EnemyRestGrumBehaviour::PlayChangeToWalk() {
  wakingUp = true;
  if (enemyAnimator) {
    Engine::Task<bool> getUp = enemyAnimator->PlayCustomAnimation({changeToWalkClip}, true);
    co_await getUp;
  }
  // Ends the doze for the noise and sighting paths, which come here with the flag still set; on
  // the countdown path Update has already cleared it.
  primaryRestState = false;
  wakingUp = false;
  auto* killable = GetComponent<OIA::IKillable>();
  auto* electrocutable = GetComponent<Orvalis::Game::Environment::IElectrocutable>();
  // Both components must be present: if either is missing, OnOpenEyes is not raised.
  if (killable && killable->IsAlive() && electrocutable && !electrocutable->Electrocuted()) OnOpenEyes.Raise();
}

Engine::Task<OIA::State> EnemyRestGrumBehaviour::DoOnHearNoise(glm::vec3 position, OIA::Location location,
                                                               Engine::CancellationToken token) {
  if (wakingUp) co_return myState;
  // The base class settles the answer first, but it is returned only after the get-up clip and the
  // new target, so a dozing enemy is on its feet before its caller learns the next state.
  const OIA::State answer = co_await EnemyBehaviour::DoOnHearNoise(position, location, token);
  OnStopSleeping.Raise();
  if (primaryRestState) co_await PlayChangeToWalk();
  OnTargetNewPositionFound.Raise(position);
  co_return answer;
}

Engine::Task<OIA::State> EnemyRestGrumBehaviour::DoOnSeePlayer(Engine::CancellationToken token) {
  if (wakingUp) co_return myState;
  if (primaryRestState) co_await PlayChangeToWalk();
  // Without this, a secondary animation ending later would call BeginRestLoop and raise a rest
  // spot as the target while the enemy deals with the player.
  onSecondaryDone.Reset();
  const OIA::State answer = co_await EnemyBehaviour::DoOnSeePlayer(token);
  co_return answer;
}

Engine::Task<OIA::State> EnemyRestGrumBehaviour::DoOnTargetReached(Engine::CancellationToken token) {
  // Optional: with no nextDestination the base class alone handles the arrival.
  if (Engine::Transform* next = nextDestination.Get()) OnTargetNewPositionFound.Raise(next->Position());
  const OIA::State answer = co_await EnemyBehaviour::DoOnTargetReached(token);
  co_return answer;
}

// Leaves no spot active, so none can catch the enemy while another state runs, and puts the hand
// props away. The countdown is not touched here; the next BeginBehaviour refills it.
void EnemyRestGrumBehaviour::SetBehaviourFinished() {
  OnStopSleeping.Raise();
  onSecondaryDone.Reset();
  primaryRestState = false;
  wakingUp = false;
  ShowOnly(beginRestAnimationPositions, nullptr);
  ShowOnly(secondaryAnimationPositions, nullptr);
  if (GrumObjectsAnimationManager* props = grumObjectsAnimationManager.Get()) props->InactiveObjectOnHand();
}

// --- registration ---

void GrumObjectsAnimationManager::Reflect(Engine::TypeBuilder<GrumObjectsAnimationManager>& t) {
  // The field names are plain strings, so the compiler does not notice when a member is renamed
  // and its string is not.
  t.Field("slider", &GrumObjectsAnimationManager::slider)
      .Field("sliderInsideTransform", &GrumObjectsAnimationManager::sliderInsideTransform)
      .Field("sliderOutsideTransform", &GrumObjectsAnimationManager::sliderOutsideTransform)
      .Field("sliderMoveTime", &GrumObjectsAnimationManager::sliderMoveTime)
      .Field("sliderAudioName", &GrumObjectsAnimationManager::sliderAudioName)
      .Field("freezeParticles", &GrumObjectsAnimationManager::freezeParticles)
      .Field("objectsOnHand", &GrumObjectsAnimationManager::objectsOnHand)
      .Field("spetialObjectsOnHand", &GrumObjectsAnimationManager::spetialObjectsOnHand);
}
void EnemyRestGrumBehaviour::Reflect(Engine::TypeBuilder<EnemyRestGrumBehaviour>& t) {
  t.Field("beginRestAnimationPositions", &EnemyRestGrumBehaviour::beginRestAnimationPositions)
      .Field("secondaryAnimationPositions", &EnemyRestGrumBehaviour::secondaryAnimationPositions)
      .Field("waitToSecondarySeconds", &EnemyRestGrumBehaviour::waitToSecondarySeconds)
      .Field("changeToWalkClip", &EnemyRestGrumBehaviour::changeToWalkClip)
      .Field("grumObjectsAnimationManager", &EnemyRestGrumBehaviour::grumObjectsAnimationManager)
      .Field("nextDestination", &EnemyRestGrumBehaviour::nextDestination);
}
void GrumAnimator::Reflect(Engine::TypeBuilder<GrumAnimator>& t) { t.Base<OIA::EnemyAnimatorAbility>(); }

BRASK_REGISTER_COMPONENT(GrumObjectsAnimationManager);
BRASK_REGISTER_COMPONENT(EnemyRestGrumBehaviour);
BRASK_REGISTER_COMPONENT(GrumAnimator);

// The variable exists only so that its initialiser runs during static initialisation and registers
// the events. Animations refer to these methods by string, so a changed name must be changed in
// the animation data too.
[[maybe_unused]] static const bool grumEventsRegistered = [] {
  using Props = GrumObjectsAnimationManager;
  Engine::AnimationEvents::Register<EnemyRestGrumBehaviour>("PrimaryRestState",
                                                            &EnemyRestGrumBehaviour::PrimaryRestState);
  Engine::AnimationEvents::Register<Props>("SliderIn", &Props::SliderIn);
  Engine::AnimationEvents::Register<Props>("SliderOut", &Props::SliderOut);
  Engine::AnimationEvents::Register<Props>("EnableFreezeParticles", &Props::EnableFreezeParticles);
  Engine::AnimationEvents::Register<Props>("DisableFreezeParticles", &Props::DisableFreezeParticles);
  Engine::AnimationEvents::Register<Props>("ActiveObjectOnHand", &Props::ActiveObjectOnHand);
  Engine::AnimationEvents::Register<Props>("InactiveObjectOnHand", &Props::InactiveObjectOnHand);
  return true;
}();

}  // namespace Brask::Game::IA::Enemy
