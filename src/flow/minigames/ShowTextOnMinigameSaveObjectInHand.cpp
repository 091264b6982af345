/*
 * Links the minigame on the same object to the message view: Start subscribes to the minigame's
 * save event, and each raise looks up a view and shows the localized text.
 */
#include "flow/minigames/ShowTextOnMinigameSaveObjectInHand.h"

#include "core/services/IGameMessageView.h"
#include "core/services/ILocalizationService.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/views/ICanvasRoot.h"
#include "core/views/View.h"
#include "core/views/ViewExtensions.h"
#include "flow/minigames/IMiniGame.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

void ShowTextOnMinigameSaveObjectInHand::Inject(Engine::Resolver& resolver) {
  canvasRoot = &resolver.Resolve<Views::ICanvasRoot>();
  localizationService = &resolver.Resolve<ILocalizationService>();
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
}

void ShowTextOnMinigameSaveObjectInHand::Start() {
  // Found on this component's own object; without a minigame there is no subscription, and
  // ShowText is never called.
  miniGame = gameObject().GetComponent<IMiniGame>();
  if (!miniGame) return;
  subscription = miniGame->OnSaveObjectInHand.Add([this] { ShowText(); });
}

void ShowTextOnMinigameSaveObjectInHand::ShowText() {
  // Searched on each showing, so a view that joins the canvas after Start is still found.
  auto* view = Views::ViewExtensions::GetFirstViewOfType<Views::IGameMessageView>(canvasRoot->GameViews());
  if (!view) return;
  // The message is not awaited, so the minigame goes on putting the item away while it shows.
  view->ShowMessage(localizationService->GetLocalizedText(text), ctProvider->GetToken(), Engine::Color(0, 0, 0, 0))
      .Forget();
}

void ShowTextOnMinigameSaveObjectInHand::Reflect(Engine::TypeBuilder<ShowTextOnMinigameSaveObjectInHand>& t) {
  t.Field("text", &ShowTextOnMinigameSaveObjectInHand::text);
}

BRASK_REGISTER_COMPONENT(ShowTextOnMinigameSaveObjectInHand);

}  // namespace Orvalis::Game
