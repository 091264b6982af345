/*
 * Runs the trap button as a small state machine over currentTrapSpawner. UpdateButton reads the
 * stock's amount and picks the press handler, icon, label and usability; a press then runs PutTrap
 * or VideoForTrap, and a placed trap or an ended video leads back to UpdateButton. The
 * availability event changes only usability between those refreshes. UpdateButton does nothing
 * until OnStartGame or SwapTrapSpawner has chosen a stock.
 */
#include "player/traps/PlayerTrapMaker.h"

#include <fmt/format.h>

#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "flow/services/ads/IAdsService.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "core/services/ILocalizationService.h"
#include "input/IGameInputController.h"
#include "input/IGameInputControllerManager.h"
#include "input/IGameInputView.h"
#include "platform/core/math/Color.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"
#include "player/traps/TrapSpawner.h"
#include "core/services/IGameMessageView.h"
#include "world/IPlayerSwapper.h"

namespace Orvalis::Game::Player {
namespace {
// A floor more than 10 units below trapTransform is not found, and no trap is placed.
constexpr float FloorRayLength = 10.0f;
// Lifts the trap off the hit point: a floor at y = 2 gives a trap at y = 2.1.
constexpr float AboveFloor = 0.1f;
}  // namespace

void PlayerTrapMaker::Inject(Engine::Resolver& resolver) {
  gameInputControllerManager = resolver.TryResolve<Input::IGameInputControllerManager>();
  adsService = resolver.TryResolve<Monetization::Ads::IAdsService>();
  analyticsService = resolver.TryResolve<Analytics::IAnalyticsService>();
  localizationService = resolver.TryResolve<ILocalizationService>();
  canvasRoot = resolver.TryResolve<Views::ICanvasRoot>();
  ctProvider = resolver.TryResolve<Utils::ICancellationTokenProvider>();
}

void PlayerTrapMaker::Start() { ListenAvailability(); }

void PlayerTrapMaker::ListenAvailability() {
  if (!adsService) return;
  // Start and each swap both come here; the single field holds one handle, not a growing list.
  availability = adsService->OnRewardedVideoAvailableEvent.Add([this](bool ready) { OnRewardedVideoAvailable(ready); });
}

// The handlers capture this, so all three subscriptions are dropped before the component goes.
void PlayerTrapMaker::OnDestroy() {
  availability.Reset();
  videoResult.Reset();
  buttonPress.Reset();
  buttonAction = ButtonAction::None;
}

// Asks the manager on each call instead of caching, so the button belongs to the control scheme in
// use now. Callers must expect null.
Input::IGameInputView* PlayerTrapMaker::TrapButton() const {
  if (!gameInputControllerManager) return nullptr;
  Input::IGameInputController* scheme = gameInputControllerManager->GameInputController();
  return scheme ? scheme->TrapInputView() : nullptr;
}

// Drops the old press handler first, so the two actions are not both attached. The action is
// recorded even without a button, so CurrentButtonAction still follows the stock.
void PlayerTrapMaker::SetButtonAction(ButtonAction action) {
  buttonPress.Reset();
  buttonAction = action;
  Input::IGameInputView* button = TrapButton();
  if (!button || action == ButtonAction::None) return;
  if (action == ButtonAction::PutTrap)
    buttonPress = button->OnActionBegin.Add([this] { PutTrap(); });
  else
    buttonPress = button->OnActionBegin.Add([this] { VideoForTrap(); });
}

// With 3 stocks, ids 0 to 2 pass, while -1 and 3 are logged and give null.
ITrapSpawner* PlayerTrapMaker::Stock(std::int32_t characterId) const {
  if (characterId < 0 || static_cast<size_t>(characterId) >= trapSpawners.size()) {
    Engine::Debug::LogError(fmt::format("{}: no trap stock for character {}", gameObject().Name(), characterId));
    return nullptr;
  }
  return trapSpawners[static_cast<size_t>(characterId)].Get();
}

void PlayerTrapMaker::UpdateButton() {
  if (!currentTrapSpawner) return;
  const std::int32_t amount = currentTrapSpawner->TrapAmount();
  Input::IGameInputView* button = TrapButton();
  Engine::GameObject* badge = nullptr;
  // The badge is the second child of the button's first child; a button built otherwise simply
  // goes without one.
  if (button && button->Transform() && button->Transform()->ChildCount() > 0) {
    Engine::Transform* first = button->Transform()->GetChild(0);
    if (first->ChildCount() > 1) badge = &first->GetChild(1)->gameObject();
  }
  if (amount < 1) {
    SetButtonAction(ButtonAction::VideoForTrap);
    if (!button) return;
    button->ChangeIcon(videoPutTrapSprite.Name());
    if (badge) badge->SetActive(false);
    // Without the advertising service the button stays unusable until there are traps again.
    button->CanInteract(adsService && adsService->RewardedVideoReady());
    return;
  }
  SetButtonAction(ButtonAction::PutTrap);
  if (!button) return;
  button->ChangeIcon(putTrapSprite.Name());
  if (badge) badge->SetActive(true);
  button->ChangeText(std::to_string(amount));
  button->CanInteract(true);
}

void PlayerTrapMaker::OnStartGame(std::int32_t characterId, std::int32_t startAmount) {
  // Cleared first because UpdateButton returns early without a stock: an id with no stock then
  // leaves no press handler behind.
  SetButtonAction(ButtonAction::None);
  for (auto& stock : trapSpawners)
    if (stock) stock->SetTrapAmount(startAmount);
  // The stock is the current character's: the game's own id stands for it only without a swapper.
  if (auto* swapper = Engine::Runtime::Current().FindObjectOfType<IPlayerSwapper>()) characterId = swapper->CurrentPlayerID();
  currentTrapSpawner = Stock(characterId);
  UpdateButton();
}

void PlayerTrapMaker::SwapTrapSpawner(std::int32_t characterId) {
  // A result still awaited for the former character is dropped, so its video adds nothing to the
  // new stock.
  videoResult.Reset();
  SetButtonAction(ButtonAction::None);
  currentTrapSpawner = Stock(characterId);
  if (currentTrapSpawner) {
    // The icons must change before UpdateButton, which hands their names to the button.
    putTrapSprite = currentTrapSpawner->UseTrapSprite();
    videoPutTrapSprite = currentTrapSpawner->RechargeTrapsSprite();
  }
  // The availability listener stays: the new stock's button follows the videos too.
  ListenAvailability();
  UpdateButton();
}

void PlayerTrapMaker::PutTrap() {
  auto* player = GetComponentInParent<IPlayer>();
  if (!player) return;
  // Crouching with room to stand up still allows a trap; only a player who can do neither gets the
  // message.
  if (player->IsStanding() || player->CanStandup()) {
    Engine::Transform* from = trapTransform.Get();
    Engine::RaycastHit hit;
    if (from && currentTrapSpawner &&
        Engine::Physics::Raycast(from->Position(), glm::vec3(0.0f, -1.0f, 0.0f), hit, FloorRayLength, layerMask))
      currentTrapSpawner->PutTrap(hit.point + glm::vec3(0.0f, AboveFloor, 0.0f), from->Rotation());
    // Also runs when the ray misses and the stock is unchanged. After the last trap, 1 becomes 0
    // and the button turns to the video.
    UpdateButton();
    return;
  }
  if (!canvasRoot || !localizationService || !ctProvider) return;
  if (auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews()))
    view->ShowMessage(localizationService->GetLocalizedText(cantPutTrapText), ctProvider->GetToken(), Engine::Color(0, 0, 0, 0))
        .Forget();
}

void PlayerTrapMaker::VideoForTrap() {
  if (!adsService) return;
  if (!adsService->RewardedVideoReady()) {
    // The button keeps its video action here, so the player can press again.
    adsService->TryShowRewarded(Placement);
    return;
  }
  // Subscribed before the video is shown, so a result raised during ShowRewardedAd is not missed.
  videoResult = adsService->RewardedAdResult.Add([this](bool finished) { OnVideoWatched(finished); });
  // Must come before ShowRewardedAd: if the result arrived inside that call, clearing afterwards
  // would erase the action OnVideoWatched had just restored.
  SetButtonAction(ButtonAction::None);
  adsService->ShowRewardedAd(Placement);
}

void PlayerTrapMaker::OnVideoWatched(bool finished) {
  // Dropped first, so one showing pays at most once. A finished video takes a stock of 0 to 3.
  videoResult.Reset();
  if (finished && currentTrapSpawner) {
    if (analyticsService) analyticsService->SimpleEvent("RewardedVideoForTrapsInGame");
    currentTrapSpawner->SetTrapAmount(currentTrapSpawner->TrapAmount() + TrapsPerVideo);
  }
  UpdateButton();
}

void PlayerTrapMaker::OnRewardedVideoAvailable(bool available) {
  if (!currentTrapSpawner) return;
  // With 2 traps left the button stays usable even when no video is available; with 0 it follows
  // the video.
  if (Input::IGameInputView* button = TrapButton()) button->CanInteract(currentTrapSpawner->TrapAmount() != 0 || available);
}

void PlayerTrapMaker::Reflect(Engine::TypeBuilder<PlayerTrapMaker>& t) {
  t.Field("trapTransform", &PlayerTrapMaker::trapTransform)
      .Field("trapSpawners", &PlayerTrapMaker::trapSpawners)
      .Field("putTrapSprite", &PlayerTrapMaker::putTrapSprite)
      .Field("videoPutTrapSprite", &PlayerTrapMaker::videoPutTrapSprite)
      .Field("layerMask", &PlayerTrapMaker::layerMask)
      .Field("cantPutTrapText", &PlayerTrapMaker::cantPutTrapText);
}

BRASK_REGISTER_COMPONENT(PlayerTrapMaker);

}  // namespace Orvalis::Game::Player
