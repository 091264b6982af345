/*
 * Puts a localized subtitle on the game-over screen and turns a button press into one OnChoice
 * event. ShowGameOver sets the text, hooks up both buttons and starts the show; a press goes
 * through Choose, which unhooks both buttons and then raises the event. Hide and OnDestroy unhook
 * them as well. Inject has to run before ShowGameOver, which reads the localization service at
 * once.
 */
#include "screens/modal/GameOverUIView.h"

#include <fmt/format.h>

#include "core/services/ILocalizationService.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

void GameOverUIView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
}

Engine::Task<> GameOverUIView::ShowGameOver(std::string subtitleKey, Engine::CancellationToken token) {
  const std::string text = localizationService->GetLocalizedText(subtitleKey);
  if (Engine::Text* label = subtitle.Get()) label->SetText(text);
  Engine::Debug::Log(fmt::format("{}: {}", Name(), text));
  // Clears what an earlier call hooked up, so showing the screen twice still gives one Choose per
  // press.
  DropListeners();
  if (Engine::Button* button = backToMenuButton.Get()) button->onClick.AddListener([this] { Choose(false); });
  if (Engine::Button* button = playAgainButton.Get()) button->onClick.AddListener([this] { Choose(true); });
  return Show(token);
}

Engine::Task<> GameOverUIView::Hide(float seconds, Engine::CancellationToken token) {
  DropListeners();
  return View::Hide(seconds, token);
}

void GameOverUIView::Choose(bool playAgain) {
  // The listeners go before the event is raised, so a handler that calls ShowGameOver again keeps
  // the new ones it adds.
  DropListeners();
  OnChoice.Raise(playAgain);
}

void GameOverUIView::DropListeners() {
  if (Engine::Button* button = backToMenuButton.Get()) button->onClick.RemoveAllListeners();
  if (Engine::Button* button = playAgainButton.Get()) button->onClick.RemoveAllListeners();
}

void GameOverUIView::OnDestroy() {
  DropListeners();
  View::OnDestroy();
}

void GameOverUIView::Reflect(Engine::TypeBuilder<GameOverUIView>& t) {
  t.Base<View>()
      .Field("subtitle", &GameOverUIView::subtitle)
      .Field("backToMenuButton", &GameOverUIView::backToMenuButton)
      .Field("playAgainButton", &GameOverUIView::playAgainButton);
}

BRASK_REGISTER_COMPONENT(GameOverUIView);

}  // namespace Orvalis::Views
