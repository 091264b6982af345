/*
 * Redirects or shortens cutscenes according to the state of the game. The enemy condition and the
 * per-character provider send new requests to the cutscene manager and await them, so their
 * callers resume after the replacement has ended. The modifier sends no request: it subscribes in
 * Awake to the cutscene on its own object and, at each begin, decides whether to move that
 * cutscene's time. Injection has to come before any of these calls, since the injected pointers
 * are used unchecked.
 */
#include "world/cutscenes/CutsceneVariants.h"

#include <stdexcept>

#include <fmt/format.h>

#include "ai/damage/IKillable.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/services/ICutsceneManager.h"
#include "flow/services/subtitles/ICutsceneSubtitles.h"
#include "platform/async/FrameScheduler.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "world/IPlayerSwapper.h"
#include "world/cutscenes/Cutscene.h"

namespace Orvalis::Game::Cutscenes {

Engine::Task<bool> AlternativeCutsceneEnemiesAliveCondition::PlayAlternativeCutsceneIfConditionAchieved(
    bool keepActiveOnEnd, bool showGameOnEnd, Engine::CancellationToken token) {
  // Every listed enemy is read, so a broken entry is reported even after a dead one.
  bool oneDead = false;
  for (const auto& entry : enemiesToBeAlive) {
    Engine::GameObject* enemy = entry.Get();
    auto* killable = enemy ? enemy->GetComponent<IA::IKillable>() : nullptr;
    // A reference that yields no object ends in the same error as an object without IKillable,
    // with "none" in place of its name.
    if (!killable)
      throw std::logic_error(fmt::format("{}: an object of 'enemiesToBeAlive' ({}) has no IKillable", Name(),
                                         enemy ? enemy->Name() : "none"));
    if (!killable->IsAlive()) oneDead = true;
  }
  // An empty list also leaves oneDead false, so the cutscene is not replaced. This answer comes
  // before alternativeCutscene is read, so an unset alternative raises its error only once an
  // enemy is dead.
  if (!oneDead) co_return false;
  Cutscene* alternative = alternativeCutscene.Get();
  if (!alternative) throw std::logic_error(fmt::format("{}: 'alternativeCutscene' is not set", Name()));
  // The caller's flags and token pass through unchanged; only the fade-out is fixed here.
  Engine::Task<> played = cutsceneManager->PlayCutscene(alternative->CutSceneName(), 4.0f, keepActiveOnEnd,
                                                        showGameOnEnd, token);
  co_await played;
  co_return true;
}

void AlternativeCutsceneEnemiesAliveCondition::Inject(Engine::Resolver& resolver) {
  cutsceneManager = &resolver.Resolve<ICutsceneManager>();
}

void AlternativeCutsceneEnemiesAliveCondition::Reflect(Engine::TypeBuilder<AlternativeCutsceneEnemiesAliveCondition>& t) {
  t.Field("alternativeCutscene", &AlternativeCutsceneEnemiesAliveCondition::alternativeCutscene)
      .Field("enemiesToBeAlive", &AlternativeCutsceneEnemiesAliveCondition::enemiesToBeAlive);
}
BRASK_REGISTER_COMPONENT(AlternativeCutsceneEnemiesAliveCondition);

bool CutsceneModifier::MustModifyCutscene() const {
  // Comparing the two flags lets one field choose either direction: with modifyIfAchieved false,
  // an event not achieved gives false == false and modifies the cutscene, while an achieved one
  // gives true == false and leaves it alone.
  return checkableEventsProvider->GetCheckableEvent(checkEventNameToModify)->Achieved() == modifyIfAchieved;
}

void CutsceneModifier::Awake() {
  cutscene = GetComponent<ICutscene>();
  // Without an ICutscene on the object nothing is subscribed, so the hooks are not called from
  // here and cutscene stays null. Derived classes can therefore use the pointer unchecked inside
  // those hooks.
  if (!cutscene) return;
  Engine::Debug::Log("Subscribe cutscene events!");
  onBegin = cutscene->OnCutsceneBegin.Add([this] {
    Engine::Debug::Log("On start cutscene!");
    CutsceneStarted();
  });
  onEnd = cutscene->OnEndCutscene.Add([this] { CutsceneEnded(); });
}

void CutsceneModifier::Inject(Engine::Resolver& resolver) {
  checkableEventsProvider = &resolver.Resolve<CheckableEvents::ICheckableEventsProvider>();
}

void CutsceneModifier::Reflect(Engine::TypeBuilder<CutsceneModifier>& t) {
  t.Field("checkEventNameToModify", &CutsceneModifier::checkEventNameToModify)
      .Field("modifyIfAchieved", &CutsceneModifier::modifyIfAchieved);
}

void CutsceneCutModify::CutsceneStarted() {
  // The event is read once per play, at its begin. A change of its state later in the play neither
  // starts nor cancels the cut.
  if (MustModifyCutscene()) Cut().Forget();
}

Engine::Task<> CutsceneCutModify::Cut() {
  // The time is polled once a frame, so the jump comes at the first frame at or past startCutTime:
  // with 5.0 and frames at 4.99 and 5.01, it happens at 5.01. A start of 0 needs no waiting.
  while (cutscene->IsPlaying() && cutscene->CurrentTime() < startCutTime) {
    co_await Engine::NextFrame();
    // The component may have been destroyed during the wait, so this is checked before the loop
    // condition uses cutscene again.
    if (IsDestroyed()) co_return;
  }
  // The loop also ends when the sequence stops, and then there is nothing to seek. Skipped is
  // asked separately because a skipped sequence can still be playing its short tail, which a jump
  // to endCutTime would disturb.
  if (!cutscene->IsPlaying() || cutscene->Skipped()) co_return;
  ICutsceneSubtitles* subtitles = cutscene->Subtitles();
  // The pause precedes the seek so that the subtitles are already held when the time changes. A
  // cutscene without subtitles is still cut.
  if (subtitles) subtitles->SetPaused(true);
  cutscene->SetTime(endCutTime);
  // Real time keeps this wait independent of game time, which a cutscene may have paused.
  co_await Engine::RealtimeDelayMs(100);
  if (subtitles && !IsDestroyed()) subtitles->SetPaused(false);
}

void CutsceneCutModify::Reflect(Engine::TypeBuilder<CutsceneCutModify>& t) {
  // The base call brings in the event name and modifyIfAchieved, which are declared in
  // CutsceneModifier's own Reflect.
  t.Base<CutsceneModifier>()
      .Field("startCutTime", &CutsceneCutModify::startCutTime)
      .Field("endCutTime", &CutsceneCutModify::endCutTime);
}
BRASK_REGISTER_COMPONENT(CutsceneCutModify);

void CutscenesForPlayer::Reflect(Engine::TypeBuilder<CutscenesForPlayer>& t) {
  t.Field("PlayerID", &CutscenesForPlayer::PlayerID).Field("Cutscenes", &CutscenesForPlayer::Cutscenes);
}

Engine::Task<> CutsceneFromPlayerSwaperProvider::GetCutsceneForCurrentPlayer(float fadeOutTime, bool keepActiveOnEnd,
                                                                           bool showGameOnEnd,
                                                                           Engine::CancellationToken token) {
  auto* swapper = Engine::Runtime::Current().FindObjectOfType<IPlayerSwapper>();
  if (!swapper) co_return;
  // Read once, before the loop: if the player swaps character during an awaited cutscene, the
  // remaining entries are still matched against the earlier one.
  const std::int32_t player = swapper->CurrentPlayerID();
  for (size_t i = 0; i < cutscenesForPlayers.size(); ++i) {
    if (cutscenesForPlayers[i].PlayerID != player) continue;
    const std::vector<std::string>& names = cutscenesForPlayers[i].Cutscenes;
    if (names.empty()) {
      Engine::Debug::LogError(
          fmt::format("{}: the cutscenes listed for character {} are empty; none is played", Name(), player));
      // Only this entry is passed over; a later entry for the same character can still play.
      continue;
    }
    // The name is copied into the coroutine, so it does not depend on the list while the request
    // is awaited.
    const std::string name = names[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(names.size())))];
    Engine::Task<> played = cutsceneManager->PlayCutscene(name, fadeOutTime, keepActiveOnEnd, showGameOnEnd, token);
    // Awaiting inside the loop makes several matching entries play one after another instead of at
    // the same time.
    co_await played;
  }
}

void CutsceneFromPlayerSwaperProvider::Inject(Engine::Resolver& resolver) {
  cutsceneManager = &resolver.Resolve<ICutsceneManager>();
}

void CutsceneFromPlayerSwaperProvider::Reflect(Engine::TypeBuilder<CutsceneFromPlayerSwaperProvider>& t) {
  t.Field("cutscenesForPlayers", &CutsceneFromPlayerSwaperProvider::cutscenesForPlayers);
}
BRASK_REGISTER_COMPONENT(CutsceneFromPlayerSwaperProvider);

}  // namespace Orvalis::Game::Cutscenes
