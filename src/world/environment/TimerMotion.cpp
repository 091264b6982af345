/*
 * Drives motion from timer events through coroutines. A timer's begin starts a run that loops a
 * tween without end; the timer's end, a cancelled token or the object's destruction kills that
 * tween, and the kill lets the coroutine go on to the return move. Listening for the next begin
 * resumes only after the return, so at most one run per component is alive. The score-based
 * manager does not touch the tweens: it sets a speed on the controller, whose change event
 * rescales the swing in progress.
 */
#include "world/environment/TimerMotion.h"

#include "core/game/data/ByDifficultyFloatProvider.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/utils/ITimeAdapter.h"
#include "flow/score/GameScore.h"
#include "flow/timer/GameTimer.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/tween/TransformTweens.h"

namespace Orvalis::Game::Environment {

namespace {

// Completes when the tween is killed, however (its target destroyed too); a cancelled token
// kills it.
Engine::Task<> UntilKilled(Engine::TweenHandle tween, Engine::CancellationToken token) {
  // A tween that is already dead will not raise OnKill again, so waiting for it would never
  // finish.
  if (!tween->IsActive()) co_return;
  Engine::TaskCompletionSource<> killed;
  // Subscribed before the token is registered, so a kill that comes from the registration is still
  // seen. Both handles live in the coroutine frame and so last until the wait is over.
  Engine::Subscription onKill = tween->OnKill.Add([killed]() mutable { killed.TrySetResult(); });
  Engine::CancellationTokenRegistration onCancel = token.Register([tween] { tween->Kill(); });
  Engine::Task<> done = killed.Task();
  co_await done;
}

}  // namespace

// --- swing ---

void DoMovementWhileTimer::Inject(Engine::Resolver& resolver) {
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
  timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>();
}

void DoMovementWhileTimer::Start() {
  initialSpeed = speed;
  SubscribeBegin();
}

// Called from Start and again at the end of each run. Without a timer nothing is subscribed and
// the part stays still.
void DoMovementWhileTimer::SubscribeBegin() {
  if (GameTimer* timer = gameTimer.Get()) onBegin = timer->OnTimerBegin.Add([this](float) { Swing().Forget(); });
}

// The value is stored before the event is raised because the swing's handler reads `speed`, not an
// argument.
void DoMovementWhileTimer::SetSpeed(float value) {
  speed = value;
  OnChangeSpeed.Raise();
}

void DoMovementWhileTimer::AddSpeed(float value) {
  speed += value;
  OnChangeSpeed.Raise();
}

Engine::Task<> DoMovementWhileTimer::Swing() {
  // Dropped first, so that a second begin cannot start another swing over this one.
  onBegin.Reset();
  // Speed changes made since the last run become the new base, which Restart and SetToCurrentLevel
  // then count from.
  initialSpeed = speed;
  Engine::Transform* goTo = goToTransform.Get();
  // The end point is read once, so moving the target later does not bend a running swing. Without
  // a target the part swings to where it already is, but the run still lasts until the timer ends.
  const glm::vec3 end = goTo ? goTo->Position() : transform().Position();
  // With `animDuration` 1 and `speed` 2 a leg takes 2 s; a later SetSpeed(4) sets the time scale
  // to 4, and a leg then takes 0.5 s.
  tween = Engine::DOMove(transform(), end, animDuration * speed)->Handle();
  tween->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
  onPause = OnPauseForSeconds.Add([this](float seconds) { Pause(tween, seconds).Forget(); });
  onChangeSpeed = OnChangeSpeed.Add([this] {
    if (tween) tween->SetTimeScale(speed);
  });
  if (GameTimer* timer = gameTimer.Get()) onStop = timer->OnTimerEnd.Add([this] {
      if (tween) tween->Kill();
    });

  Engine::Task<> running = UntilKilled(tween, ctProvider->GetToken());
  co_await running;
  // Destroying the object also kills the tween and resumes this coroutine, so members may be
  // touched only after this check.
  if (IsDestroyed()) co_return;
  // The handlers go before the return move starts, so a pause, a speed change or a timer end
  // cannot reach it.
  onStop.Reset();
  onChangeSpeed.Reset();
  onPause.Reset();
  tween.reset();

  Engine::Transform* rest = initialTransform.Get();
  const glm::vec3 restPosition = rest ? rest->Position() : transform().Position();
  Engine::TweenHandle back = Engine::DOMove(transform(), restPosition, 0.2f)->Handle();
  back->SetEase(Engine::Ease::Linear);
  // The empty token keeps a cancellation that ended the swing from cutting the return short as
  // well.
  Engine::Task<> returning = UntilKilled(back, {});
  co_await returning;
  if (IsDestroyed()) co_return;
  SubscribeBegin();
}

// Holds its own handle to the swing it paused, because `tween` may be empty or belong to a later
// run once the delay is over.
Engine::Task<> DoMovementWhileTimer::Pause(Engine::TweenHandle swing, float seconds) {
  if (!swing || !swing->IsActive()) co_return;
  swing->Pause();
  Engine::Task<> wait = timeAdapter->Delay(Utils::TimeSpan(seconds), ctProvider->GetToken());
  co_await wait;
  if (IsDestroyed()) co_return;
  if (swing->IsActive()) swing->Play();
}

void DoMovementWhileTimer::Reflect(Engine::TypeBuilder<DoMovementWhileTimer>& t) {
  t.Field("gameTimer", &DoMovementWhileTimer::gameTimer)
      .Field("animDuration", &DoMovementWhileTimer::animDuration)
      .Field("speed", &DoMovementWhileTimer::speed)
      .Field("goToTransform", &DoMovementWhileTimer::goToTransform)
      .Field("initialTransform", &DoMovementWhileTimer::initialTransform);
}
BRASK_REGISTER_COMPONENT(DoMovementWhileTimer);

// --- turn ---

void DoRotateAlongTimer::Inject(Engine::Resolver& resolver) {
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void DoRotateAlongTimer::Start() { SubscribeBegin(); }

void DoRotateAlongTimer::SubscribeBegin() {
  if (GameTimer* timer = gameTimer.Get())
    onBegin = timer->OnTimerBegin.Add([this](float seconds) { Turn(seconds).Forget(); });
}

Engine::Task<> DoRotateAlongTimer::Turn(float seconds) {
  onBegin.Reset();
  // For a `goToRotation` of (0, 180, 0) and a 10 s timer, starting from zero rotation, one step
  // turns 90 degrees in 5 s and the next step adds 90 more, reaching 180 at 10 s. Halving also
  // keeps a turn of 270 degrees in its intended direction, since each 135-degree step is below
  // 180.
  tween = Engine::DORotate(transform(), goToRotation * 0.5f, seconds * 0.5f, Engine::RotateMode::Fast);
  tween->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Incremental);
  if (GameTimer* timer = gameTimer.Get()) onStop = timer->OnTimerEnd.Add([this] {
      onStop.Reset();
      if (tween) tween->Kill();
    });

  Engine::Task<> running = UntilKilled(tween, ctProvider->GetToken());
  co_await running;
  if (IsDestroyed()) co_return;
  onStop.Reset();
  tween.reset();

  // The rest pose is the authored rotation, not the one the object had when the turn began.
  Engine::TweenHandle back = Engine::DORotate(transform(), initialRotation, 0.2f);
  back->SetEase(Engine::Ease::Linear);
  Engine::Task<> returning = UntilKilled(back, {});
  co_await returning;
  if (IsDestroyed()) co_return;
  SubscribeBegin();
}

void DoRotateAlongTimer::Reflect(Engine::TypeBuilder<DoRotateAlongTimer>& t) {
  t.Field("gameTimer", &DoRotateAlongTimer::gameTimer)
      .Field("goToRotation", &DoRotateAlongTimer::goToRotation)
      .Field("initialRotation", &DoRotateAlongTimer::initialRotation);
}
BRASK_REGISTER_COMPONENT(DoRotateAlongTimer);

// --- speed by score ---

void MovementSpeedManagerByScore::Restart() {
  if (MovementController* controller = movementController.Get()) controller->SetSpeed(controller->InitialSpeed());
}

void MovementSpeedManagerByScore::SetToCurrentLevel() {
  MovementController* controller = movementController.Get();
  if (!controller) return;
  const Data::ByDifficultyFloatProvider* provider = addSpeedEachLevel.Get();
  const float step = provider ? provider->GetData() : 0.0f;
  const GameScore* score = gameScore.Get();
  // Computed from the initial speed and not from the current one, so repeated calls do not add up:
  // initial 1, step 0.1 and score 5 give 1.5 each time. Without a provider the step is 0 and the
  // initial speed is set.
  controller->SetSpeed(controller->InitialSpeed() + step * static_cast<float>(score ? score->Score() : 0));
}

void MovementSpeedManagerByScore::Reflect(Engine::TypeBuilder<MovementSpeedManagerByScore>& t) {
  t.Field("movementController", &MovementSpeedManagerByScore::movementController)
      .Field("gameScore", &MovementSpeedManagerByScore::gameScore)
      .Field("addSpeedEachLevel", &MovementSpeedManagerByScore::addSpeedEachLevel);
}
BRASK_REGISTER_COMPONENT(MovementSpeedManagerByScore);

}  // namespace Orvalis::Game::Environment
