#pragma once
// The screen that opens every game: a header with the play, settings and hints buttons, a version
// label and an intro animation that runs on the first show only (the first show waits 3 s of game
// time before the header fades in). StartGame answers true once the player starts a game from the
// play menu and false after CloseGame; each show opens a new question, and the first answer
// stays. While the play menu, the settings or the hints screen is open the header is hidden; it
// comes back when the player leaves that screen without playing, also when the hints screen
// cannot be opened. A menu destroyed while it is asked ends StartGame as cancelled.
#include <optional>

#include "core/views/View.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/IMainMenu.h"

namespace Engine {
class Button;
class PlayableDirector;
class Text;
}  // namespace Engine
namespace Orvalis::Utils {
class ITimeAdapter;
}
namespace Orvalis::Game::Hints {
class IHintsService;
}

namespace Orvalis::Views {

class IPlayMenu;
class SettingsUIView;

class MainMenu final : public View, public virtual IMainMenu {
 public:
  // Null when the level gives the menu no settings screen.
  ISettingsView* SettingsView() const override;
  // Both complete when the header has faded in; the timed form only enables the intro animation,
  // which then plays if its director plays when enabled.
  Engine::Task<> Show(Engine::CancellationToken token) override;
  Engine::Task<> Show(float seconds, Engine::CancellationToken token) override;
  using View::Show;
  // Starts hiding the whole menu once answered.
  Engine::Task<bool> StartGame(Engine::CancellationToken token) override;
  void CloseGame() override;

  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<MainMenu>& t);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Task<> ShowMenu(float seconds, bool playIntro, Engine::CancellationToken token);
  Engine::Task<> PlayGameButtonOnClick();
  Engine::Task<> SettingsButtonOnClick();
  Engine::Task<> HintsButtonOnClick();

  // Authored fields.
  Engine::Ref<View> header;
  Engine::Ref<View> settings;
  Engine::Ref<Engine::Button> playGameButton;
  Engine::Ref<Engine::Button> settingsButton;
  Engine::Ref<Engine::Button> hintsButton;
  Engine::Ref<SettingsUIView> settingsUI;
  Engine::Ref<Engine::Text> versionText;
  Engine::Ref<Engine::PlayableDirector> menuAnimation;

  Engine::TaskCompletionSource<bool> tcs;
  // The play menu's answer while it is open.
  std::optional<Engine::TaskCompletionSource<bool>> playChoice;
  Engine::CancellationToken ct;
  bool animated = false;
  Engine::Subscriptions clicks;

  IPlayMenu* playMenu = nullptr;                       // injected
  Game::Hints::IHintsService* hintsService = nullptr;  // injected
  Utils::ITimeAdapter* timeAdapter = nullptr;          // injected
};

}  // namespace Orvalis::Views
