#pragma once
// The game-over screen: the localized subtitle the game flow chooses, shown until its caller
// hides the screen. While it is shown after ShowGameOver, its optional back-to-menu and
// play-again buttons raise OnChoice, once: the first press drops the listeners on both.
#include "core/views/View.h"
#include "platform/core/Ref.h"
#include "screens/IGameOverUIView.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Views {

class GameOverUIView final : public View, public virtual IGameOverUIView {
 public:
  Engine::Task<> ShowGameOver(std::string subtitleKey, Engine::CancellationToken token) override;
  using View::Hide;
  Engine::Task<> Hide(float seconds, Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GameOverUIView>& t);

 protected:
  void OnDestroy() override;

 private:
  void Choose(bool playAgain);
  void DropListeners();

  // Authored fields.
  Engine::Ref<Engine::Text> subtitle;
  Engine::Ref<Engine::Button> backToMenuButton;  // optional
  Engine::Ref<Engine::Button> playAgainButton;   // optional
  Game::ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Views
