#include "screens/modal/GameOverUIView.h"

#include <fmt/format.h>

#include "core/services/ILocalizationService.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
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
  return Show(token);
}

void GameOverUIView::Reflect(Engine::TypeBuilder<GameOverUIView>& t) {
  t.Base<View>().Field("subtitle", &GameOverUIView::subtitle);
}

BRASK_REGISTER_COMPONENT(GameOverUIView);

}  // namespace Orvalis::Views
