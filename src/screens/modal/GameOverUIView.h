#pragma once
// The game-over screen: the localized subtitle the game flow chooses, shown until its caller
// hides the screen.
#include "core/views/View.h"
#include "platform/core/Ref.h"
#include "screens/IGameOverUIView.h"

namespace Engine {
class Text;
}
namespace Orvalis::Game {
class ILocalizationService;
}

namespace Orvalis::Views {

class GameOverUIView final : public View, public virtual IGameOverUIView {
 public:
  Engine::Task<> ShowGameOver(std::string subtitleKey, Engine::CancellationToken token) override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<GameOverUIView>& t);

 private:
  Engine::Ref<Engine::Text> subtitle;  // authored
  Game::ILocalizationService* localizationService = nullptr;  // injected
};

}  // namespace Orvalis::Views
