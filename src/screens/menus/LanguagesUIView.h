#pragma once
// The language of all texts: one option widget whose value is the language's identifier. Each
// update (its loads included) is copied into the settings' Language and switches the localization
// service to it, so every text localized from then on, the ones on screen included, uses it.
// Back hides the screen with the token of its last show.
#include "core/views/View.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
}
namespace Orvalis::Game {
class ILocalizationService;
}
namespace Orvalis::UI::Widgets {
class OptionSelectionWidget;
}

namespace Orvalis::Views {

class LanguagesUIView final : public View {
 public:
  using View::Show;
  Engine::Task<> Show(Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<LanguagesUIView>& t);

 protected:
  void Start() override;
  void OnDestroy() override { handlers.Clear(); }

 private:
  void OnLanguage();
  Engine::Task<> Back();

  // Authored fields.
  Engine::Ref<Engine::Button> backButton;
  Engine::Ref<UI::Widgets::OptionSelectionWidget> languageSelection;

  Game::ILocalizationService* localizationService = nullptr;  // injected
  Engine::CancellationToken ct;
  Engine::Subscriptions handlers;
};

}  // namespace Orvalis::Views
