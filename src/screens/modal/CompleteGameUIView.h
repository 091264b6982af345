#pragma once
// The end-of-game screen: a line about the difficulty played and the credits roll, until the
// player presses back to the menu or play again. The first press answers; the screen then drops
// its listeners on both buttons and fades out. The press is not tied to the token.
#include <optional>

#include "core/views/View.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Ref.h"
#include "screens/ICompleteGameUIView.h"

namespace Engine {
class Button;
class Text;
class TweenAnimation;
}  // namespace Engine
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Views {

class CompleteGameUIView final : public View, public virtual ICompleteGameUIView {
 public:
  Engine::Task<> ShowGameComplete(std::string textKey, Engine::CancellationToken token) override;
  bool PlayAgainChosen() const override { return playAgainChosen; }
  void PlayCredits();

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CompleteGameUIView>& t);

 protected:
  void OnDestroy() override;

 private:
  void Choose(bool playAgain);
  void DropListeners();

  // Authored fields.
  Engine::Ref<Engine::Text> gameModeText;
  Engine::Ref<Engine::Button> backToMenuButton;
  Engine::Ref<Engine::Button> playAgainButton;  // optional
  Engine::Ref<Engine::TweenAnimation> creditsAnimation;

  std::optional<Engine::TaskCompletionSource<bool>> tcs;
  bool playAgainChosen = false;
  Game::ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Views
