#pragma once
// A button that opens the diary: each click asks the level's hints manager to show it, filled with
// the hint texts and the recipe of the current game, on the application token. The manager is
// injected where the scene binds it and otherwise looked up at the click, since the button may sit
// on a canvas that outlives the game scenes; without one the click is logged and does nothing.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace Engine
namespace Orvalis::Game::Hints {
class IHintsManager;
}
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Views {

class OpenDiaryButton final : public Engine::Component {
 public:
  void OnClick();

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<OpenDiaryButton>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Authored: the button to listen to; the button on this object when none is set.
  Engine::Ref<Engine::Button> button;

  Game::Hints::IHintsManager* hintsManager = nullptr;        // injected when bound
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Subscriptions listeners;
};

}  // namespace Orvalis::Views
