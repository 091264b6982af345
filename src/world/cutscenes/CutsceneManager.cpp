/*
 * Runs a named cutscene as one coroutine, from hiding the game to handing it back. PlayCutscene
 * keeps its own state in a Request and its part of the playing count in a PlayingShare, both in
 * the coroutine frame, so overlapping requests share only the manager's fields and services.
 * StopCutscene finishes no request itself: it skips the sequence, and the waiting coroutine
 * resumes to un-pause, raise the end event and show the game. Inject has to run before a cutscene
 * is played, because the services are used unchecked; only player may be null.
 */
#include "world/cutscenes/CutsceneManager.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/services/IEnemiesStarter.h"
#include "core/services/IGameMessageView.h"
#include "core/services/IPauseController.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "input/ICutsceneInputView.h"
#include "input/IGameInputControllerManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/ui/Image.h"
#include "player/IItemsSelector.h"
#include "player/IPlayer.h"
#include "player/IPlayerCamera.h"
#include "player/IPlayerMovement.h"
#include "world/cutscenes/Cutscene.h"

namespace Orvalis::Game::Cutscenes {

// Covers the exits that never reach the explicit GiveBack, such as an early co_return or an
// exception; after an explicit call it does nothing.
CutsceneManager::PlayingShare::~PlayingShare() { GiveBack(); }

void CutsceneManager::PlayingShare::GiveBack() {
  if (!held) return;
  held = false;
  manager.EndCount(counted);
}

void CutsceneManager::Awake() {
  // Called for its side effect: it fills the list walked below.
  Cutscenes();
  for (ICutscene* cutscene : list)
    if (Engine::Transform* object = cutscene->Transform()) object->gameObject().SetActive(false);
}

const std::vector<ICutscene*>& CutsceneManager::Cutscenes() const {
  // Built once, on first use: reactions may ask before the manager has awoken.
  if (!listed) {
    // A flag, not list.empty(), marks the work as done, so a level without cutscenes is not
    // scanned again. Entries added to the authored vector later are not picked up.
    listed = true;
    for (const auto& cutscene : cutscenes)
      if (Cutscene* found = cutscene.Get()) list.push_back(found);
  }
  return list;
}

// Exact match in authored order: with duplicate names the first one wins.
ICutscene* CutsceneManager::Find(const std::string& name) const {
  for (ICutscene* cutscene : Cutscenes())
    if (cutscene->CutSceneName() == name) return cutscene;
  return nullptr;
}

Engine::Task<> CutsceneManager::PlayCutscene(std::string name, float fadeOutTime, bool keepActiveOnEnd,
                                             bool showGameOnEnd, Engine::CancellationToken token) {
  Request request;
  request.playCs = Find(name);
  request.token = token;
  Engine::Ref<Views::View> skipView;
  // Takes the first view that offers skipping. The raw interface pointer cannot tell whether the
  // view still exists, so skipView tracks the same object for the check after the waits.
  for (Views::View* view : gameInputControllerManager->GameInputViews())
    if (auto* found = dynamic_cast<Input::ICutsceneInputView*>(view)) {
      request.cutSceneView = found;
      skipView = view;
      break;
    }
  if (!request.playCs) {
    Engine::Debug::LogError("No se ha encontrado la cutscene " + name);
    co_return;
  }
  if (!request.cutSceneView)
    Engine::Debug::LogWarning(
        fmt::format("CutsceneManager: the controls have no cutscene skip view; '{}' plays without skipping", name));
  ICutscene& cutscene = *request.playCs;
  Engine::Ref<Cutscene> alive(dynamic_cast<Cutscene*>(request.playCs));

  // Counted before the first wait, so IsPlaying is already true while the alternative is being
  // tried. The share remembers the current value of stops for EndCount.
  ++playing;
  PlayingShare share(*this, stops);

  Engine::Task<bool> alternative = cutscene.PlayAlternativeCutscene(keepActiveOnEnd, showGameOnEnd, token);
  const bool playedInstead = co_await alternative;
  // When the alternative has played, nothing below applies: no hiding, no pause, no manager
  // events, and the last played name stays as it was.
  if (playedInstead || !alive.Get()) co_return;

  Engine::GameObject& object = cutscene.Transform()->gameObject();
  if (!object.ActiveSelf()) object.SetActive(true);
  lastCutscenePlayedName = name;
  if (cutscene.SkyboxMaterial()) {
    Engine::RenderSettings::SetSkybox(cutscene.SkyboxMaterial());
    Engine::RenderSettings::SetAmbientLight(cutscene.SkyboxColor());
  }
  if (!cutscene.UseGameTime()) pauseController->PauseGame(false, token).Forget();
  // Worked out once, so the end undoes exactly what the start set up.
  const bool skippable = cutscene.CanSkip() && request.cutSceneView;
  if (skippable) {
    request.cutSceneView->Show(token).Forget();
    request.skip = request.cutSceneView->OnSkip.Add([at = &request] { at->OnSkip(); });
  }
  Player::IPlayerCamera* camera = player ? player->PlayerCamera() : nullptr;
  if (camera) camera->SetRenderItems(false);
  HideGame(cutscene, token);
  OnCutsceneBegin.Raise();
  if (settings->Darker() && !cutscene.Fog()) Engine::RenderSettings::SetFog(false);

  Engine::Task<> sequence = cutscene.Play(fadeOutTime, token);
  co_await sequence;
  // Given back before OnCutsceneEnd and the wait in ShowGame, so handlers of that event see
  // IsPlaying false unless another request is running.
  share.GiveBack();
  if (!alive.Get()) co_return;  // its scene has gone

  if (settings->Darker()) Engine::RenderSettings::SetFog(true);
  if (!cutscene.UseGameTime()) pauseController->UnpauseGame(false);
  if (!keepActiveOnEnd) object.SetActive(false);
  OnCutsceneEnd.Raise();
  // Without showGameOnEnd the controls, HUD and centre point stay hidden for the caller to bring
  // back, although the pause has already been lifted.
  if (showGameOnEnd) {
    Engine::Task<> shown = ShowGame(cutscene, token);
    co_await shown;
    if (!alive.Get()) co_return;
  }
  cutscene.SetCutsceneFinished();
  if (camera) camera->SetRenderItems(true);
  if (skippable) {
    if (skipView.Get()) request.cutSceneView->Hide(token).Forget();
    request.skip.Reset();
  }
  // A cutscene kept active keeps its sky too; otherwise the defaults return, even if it set no sky
  // of its own.
  if (!keepActiveOnEnd) RestoreSky();
}

void CutsceneManager::Request::OnSkip() {
  // The request may finish inside Skip, taking this record with it: nothing of it is used after.
  Engine::Subscription self = std::move(skip);
  ICutscene* cutscene = playCs;
  cutSceneView->Hide(token).Forget();
  cutscene->Skip();
}

void CutsceneManager::HideGame(const ICutscene& cutscene, Engine::CancellationToken token) {
  if (player)
    if (Player::IPlayerMovement* movement = player->PlayerMovement()) movement->StopMovement();
  if (cutscene.IsGamePlayCutScene()) {
    if (player)
      if (Engine::Transform* body = player->PlayerTransform()) body->gameObject().SetActive(false);
    if (auto* starter = Engine::Runtime::Current().FindObjectOfType<IEnemiesStarter>()) starter->HideEnemiesOnCutscene();
  }
  if (player)
    if (Player::IItemsSelector* selector = player->ItemsSelector()) selector->Stop();
  auto* message = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  // The message interface is cast across to View to ask about visibility; a null message gives a
  // null result. Its Hide gets a separate token, so cancelling the request does not reach it.
  if (auto* shown = dynamic_cast<Views::View*>(message); shown && shown->Visible())
    message->Hide(0.0f, Engine::CancellationToken{}).Forget();
  gameInputControllerManager->HideInput(token).Forget();
  canvasRoot->HideCenterPoint();
  if (Engine::Image* huds = canvasRoot->HudsImage()) huds->gameObject().SetActive(false);
}

Engine::Task<> CutsceneManager::ShowGame(const ICutscene& cutscene, Engine::CancellationToken token) {
  if (player)
    if (Player::IItemsSelector* selector = player->ItemsSelector()) selector->Begin();
  if (Engine::Image* huds = canvasRoot->HudsImage()) huds->gameObject().SetActive(true);
  if (player)
    if (Player::IPlayerMovement* movement = player->PlayerMovement()) movement->SetCanMove(true);
  if (cutscene.IsGamePlayCutScene()) {
    if (auto* starter = Engine::Runtime::Current().FindObjectOfType<IEnemiesStarter>())
      starter->ShowEnemiesAfterCutscene(cutscene.RestartEnemiesAfterCutscene());
    if (player)
      if (Engine::Transform* body = player->PlayerTransform()) body->gameObject().SetActive(true);
  }
  // The centre point appears without waiting for the controls; the caller resumes once ShowInput
  // has completed.
  Engine::Task<> input = gameInputControllerManager->ShowInput(token);
  canvasRoot->ShowCenterPoint();
  co_await input;
}

void CutsceneManager::StopCutscene(const std::string& cutsceneName) {
  ICutscene* cutscene = Find(cutsceneName);
  if (!cutscene) throw std::invalid_argument(fmt::format("CutsceneManager: no cutscene named '{}'", cutsceneName));
  Engine::GameObject& object = cutscene->Transform()->gameObject();
  // An object may be active without playing, for example when kept active after its end; it is
  // then only switched off.
  if (object.ActiveSelf()) {
    if (cutscene->IsPlaying()) cutscene->Skip();
    object.SetActive(false);
  }
  RestoreSky();
}

void CutsceneManager::StopCutscenes() {
  for (const auto& cutscene : cutscenes)
    if (Cutscene* found = cutscene.Get()) StopCutscene(found->CutSceneName());
  // Cleared after the loop: requests ending inside Skip give their share back normally, while
  // later ones find stops changed.
  playing = 0;
  ++stops;
}

// Two requests start at stops 0, so playing is 2. StopCutscenes makes playing 0 and stops 1, and a
// new request makes playing 1. When the old two end, their 0 differs from 1, and the new request's
// count stays.
void CutsceneManager::EndCount(unsigned counted) {
  if (counted == stops && playing > 0) --playing;
}

void CutsceneManager::RestoreSky() {
  Engine::RenderSettings::SetSkybox(defaultSkyboxMaterial);
  Engine::RenderSettings::SetAmbientLight(defaultSkyboxColor);
}

void CutsceneManager::Inject(Engine::Resolver& resolver) {
  settings = &resolver.Resolve<Data::ISettings>();
  gameInputControllerManager = &resolver.Resolve<Input::IGameInputControllerManager>();
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  pauseController = &resolver.Resolve<IPauseController>();
  // TryResolve leaves player null where none is bound, hence the null checks around its uses.
  player = resolver.TryResolve<Player::IPlayer>();
}

void CutsceneManager::Reflect(Engine::TypeBuilder<CutsceneManager>& t) {
  t.Field("cutscenes", &CutsceneManager::cutscenes)
      .Field("defaultSkyboxColor", &CutsceneManager::defaultSkyboxColor)
      .Field("defaultSkyboxMaterial", &CutsceneManager::defaultSkyboxMaterial);
}
BRASK_REGISTER_COMPONENT(CutsceneManager);

}  // namespace Orvalis::Game::Cutscenes
