/*
 * Plays a sequence and lets a caller await its end. Play starts the director, keeps a completion
 * source in `tcs` and leaves WaitForEnd to poll the remaining time; that loop or Skip completes
 * the source, whichever comes first, and Play then goes on. Skip also records its time, from which
 * LeftTime works out the new end.
 */
#include "world/cutscenes/Cutscene.h"

#include <algorithm>

#include "core/utils/ITimeAdapter.h"
#include "flow/services/subtitles/CutsceneSubtitles.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/sequencer/PlayableDirector.h"
#include "world/cutscenes/IAlternativeCutscene.h"

namespace Orvalis::Game::Cutscenes {

ICutsceneSubtitles* Cutscene::Subtitles() const { return subtitles.Get(); }

Engine::Transform* Cutscene::Transform() const { return &transform(); }

float Cutscene::Duration() const {
  Engine::PlayableDirector* director = cutsceneAnimation.Get();
  return director ? static_cast<float>(director->duration()) : 0.0f;
}

float Cutscene::CurrentTime() const {
  Engine::PlayableDirector* director = cutsceneAnimation.Get();
  return director ? static_cast<float>(director->time()) : 0.0f;
}

float Cutscene::LeftTime() const {
  // With skipToEnd off, a skip moves the end to the skip time plus the extra run: skipped at 4 s
  // with 0.5 s to run, the end is 4.5 s, so at 4.2 s there are 0.3 s left.
  const float end = skipped && !skipToEnd ? skippedTime + cutsceneDurationSinceSkip : Duration();
  return end - CurrentTime();
}

bool Cutscene::IsPlaying() const {
  Engine::PlayableDirector* director = cutsceneAnimation.Get();
  return director && director->state() == Engine::PlayState::Playing;
}

void Cutscene::SetTime(float time) {
  // IsPlaying also covers an unset director; on one that is not playing the time stays as it is.
  if (IsPlaying()) cutsceneAnimation->SetTime(time);
}

Engine::Task<bool> Cutscene::PlayAlternativeCutscene(bool keepActiveOnEnd, bool showGameOnEnd,
                                                     Engine::CancellationToken token) {
  auto* alternative = GetComponent<IAlternativeCutscene>();
  if (!alternative) co_return false;
  Engine::Task<bool> played = alternative->PlayAlternativeCutsceneIfConditionAchieved(keepActiveOnEnd, showGameOnEnd,
                                                                                        token);
  co_return co_await played;
}

Engine::Task<> Cutscene::Play(float fadeOutDuration, Engine::CancellationToken) {
  // Cleared first, or LeftTime could still count from the skip of an earlier run.
  skipped = false;
  if (Engine::PlayableDirector* director = cutsceneAnimation.Get()) {
    director->SetTimeUpdateMode(useGameTime ? Engine::DirectorUpdateMode::GameTime
                                            : Engine::DirectorUpdateMode::UnscaledGameTime);
    director->RebindPlayableGraphOutputs();
    director->Play();
  }
  Engine::TaskCompletionSource<> done;
  tcs = done;
  // Numbers this call: if a second Play starts while the first waits, `plays` is 2 and the first,
  // holding 1, leaves the newer source in `tcs`.
  const unsigned play = ++plays;
  WaitForEnd(fadeOutDuration, done).Forget();
  OnCutsceneBegin.Raise();
  co_await done.Task();
  // A later Play may have replaced the wait; only this one's is cleared.
  if (plays == play) tcs.reset();
}

Engine::Task<> Cutscene::WaitForEnd(float fadeOutDuration, Engine::TaskCompletionSource<> done) {
  // With a 10 s sequence and a 1 s fade the wait ends at the first test at 9 s or later. Without a
  // director IsPlaying is false, so the first test ends it.
  while (!IsDestroyed() && !done.Task().IsCompleted() && IsPlaying() && fadeOutDuration < LeftTime()) {
    if (useGameTime) {
      Engine::Task<> frame = timeAdapter->Yield();
      co_await frame;
    } else {
      co_await Engine::NextFrame();
    }
  }
  done.TrySetResult();
}

void Cutscene::Skip() {
  // Before a Play, or once its wait is over, there is nothing to skip.
  if (!tcs || tcs->Task().IsCompleted()) return;
  // The jump comes before the wait ends: whoever awaited Play goes on at the new time.
  Engine::TaskCompletionSource<> wait = *tcs;
  if (cutsceneAnimation.Get()) {
    skipped = true;
    skippedTime = CurrentTime();
    // Taking the smaller value keeps the jump from going backwards: in a 10 s sequence with 0.5 s
    // to leave, a skip at 4 s lands on 9.5 s, while one at 9.8 s stays there.
    if (skipToEnd) SetTime(Duration() - std::min(cutsceneDurationSinceSkip, LeftTime()));
  }
  if (ICutsceneSubtitles* lines = Subtitles()) lines->StopSubtitles();
  wait.TrySetResult();
}

void Cutscene::Inject(Engine::Resolver& resolver) { timeAdapter = &resolver.Resolve<Utils::ITimeAdapter>(); }

void Cutscene::Reflect(Engine::TypeBuilder<Cutscene>& t) {
  t.Field("cutsceneAnimation", &Cutscene::cutsceneAnimation)
      .Field("cutSceneName", &Cutscene::cutSceneName)
      .Field("canSkip", &Cutscene::canSkip)
      .Field("skipToEnd", &Cutscene::skipToEnd)
      .Field("isGamePlayCutScene", &Cutscene::isGamePlayCutScene)
      .Field("restartEnemiesAfterCutscene", &Cutscene::restartEnemiesAfterCutscene)
      .Field("skyboxMaterial", &Cutscene::skyboxMaterial)
      .Field("skyboxColor", &Cutscene::skyboxColor)
      .Field("subtitles", &Cutscene::subtitles)
      .Field("useGameTime", &Cutscene::useGameTime)
      .Field("fog", &Cutscene::fog)
      .Field("cutsceneDurationSinceSkip", &Cutscene::cutsceneDurationSinceSkip);
}
BRASK_REGISTER_COMPONENT(Cutscene);

}  // namespace Orvalis::Game::Cutscenes
