/*
 * Listens for the puzzle's shown event from Start on and runs one coroutine per event, which plays
 * the cutscene, finds it by name, covers the screen, stops it and uncovers the screen. The manager
 * and the transition view do the work; this component orders the calls and waits between them.
 * Inject must have run before the event is raised, since the handler uses the token provider.
 */
#include "world/puzzles/situations/PlayCutsceneOnPuzzleShown.h"

#include "core/services/ICutsceneManager.h"
#include "core/services/ISceneTransitionView.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "world/cutscenes/ICutscene.h"
#include "world/puzzles/situations/IPuzzle.h"

namespace Orvalis::Game::Puzzles {

void PlayCutsceneOnPuzzleShown::Inject(Engine::Resolver& resolver) {
  cutsceneManager = &resolver.Resolve<Cutscenes::ICutsceneManager>();
  transitionView = &resolver.Resolve<Views::ISceneTransitionView>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void PlayCutsceneOnPuzzleShown::Start() {
  puzzle = gameObject().GetComponent<IPuzzle>();
  if (puzzle) onPuzzleShown = puzzle->OnPuzzleShown.Add([this] { PlayCutscene(ctProvider->GetToken()).Forget(); });
}

// The handler captures this, so the subscription must not outlive the component.
void PlayCutsceneOnPuzzleShown::OnDestroy() { onPuzzleShown.Reset(); }

Engine::Task<> PlayCutsceneOnPuzzleShown::PlayCutscene(Engine::CancellationToken token) {
  Engine::Task<> playing = cutsceneManager->PlayCutscene(cutsceneName, fadeTime, true, true, token);
  co_await playing;
  Cutscenes::ICutscene* cutscene = nullptr;
  for (Cutscenes::ICutscene* listed : cutsceneManager->Cutscenes())
    if (listed && listed->CutSceneName() == cutsceneName) {
      cutscene = listed;
      break;
    }
  if (!cutscene) co_return;
  // Read only after the play was awaited, so it is the time really left: with 0.8 s left the cover
  // takes 0.9 s.
  const float left = fadeTime == 0.0f ? 0.0f : cutscene->LeftTime();
  Engine::Task<> covering = transitionView->Show(left + 0.1f, token);
  co_await covering;
  // Stopped after the cover was awaited, so that the cut happens behind it.
  cutsceneManager->StopCutscene(cutsceneName);
  transitionView->Hide(0.5f, token).Forget();
}

void PlayCutsceneOnPuzzleShown::Reflect(Engine::TypeBuilder<PlayCutsceneOnPuzzleShown>& t) {
  t.Field("cutsceneName", &PlayCutsceneOnPuzzleShown::cutsceneName).Field("fadeTime", &PlayCutsceneOnPuzzleShown::fadeTime);
}
BRASK_REGISTER_COMPONENT(PlayCutsceneOnPuzzleShown);

}  // namespace Orvalis::Game::Puzzles
