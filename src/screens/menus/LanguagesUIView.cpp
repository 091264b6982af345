/*
 * Lets the player choose the language. The option widget's updates go through OnLanguage to the
 * settings and then to the localization service. The back button hides the screen with the token
 * that Show stored.
 */
#include "screens/menus/LanguagesUIView.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/services/ILocalizationService.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "screens/OptionSelectionWidget.h"

namespace Orvalis::Views {

using Engine::CancellationToken;
using Engine::Task;

void LanguagesUIView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  localizationService = &resolver.Resolve<Game::ILocalizationService>();
}

void LanguagesUIView::Start() {
  View::Start();
  ct = CancellationToken();
  if (Engine::Button* b = backButton.Get())
    handlers += b->onClick.AddListener([this] { Back().Forget(); }).ToSubscription();
  if (UI::Widgets::OptionSelectionWidget* widget = languageSelection.Get())
    handlers += widget->OnUpdateValue.Add([this] { OnLanguage(); });
  else
    Engine::Debug::LogWarning(fmt::format("{}: 'languageSelection' is not set; the language cannot be chosen", Name()));
}

Task<> LanguagesUIView::Show(CancellationToken token) {
  // Stored before the fade is awaited, so a back press during it hides with the current token.
  ct = token;
  Task<> showing = View::Show(token);
  co_await showing;
}

void LanguagesUIView::OnLanguage() {
  // The widget needs no null check here, because Start subscribes this handler only when the
  // widget is set.
  settings->SetLanguage(languageSelection->GetInt());
  // The service gets the value read back from the settings, so the setting must be written first.
  localizationService->SetLanguage(settings->Language());
  Engine::Debug::Log(
      fmt::format("{}: language {} ({})", Name(), settings->Language(), localizationService->CurrentLanguage()));
}

Task<> LanguagesUIView::Back() {
  Task<> hiding = Hide(ct);
  co_await hiding;
}

void LanguagesUIView::Reflect(Engine::TypeBuilder<LanguagesUIView>& t) {
  t.Base<View>()
      .Field("backButton", &LanguagesUIView::backButton)
      .Field("languageSelection", &LanguagesUIView::languageSelection);
}

BRASK_REGISTER_COMPONENT(LanguagesUIView);

}  // namespace Orvalis::Views
