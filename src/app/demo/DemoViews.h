#pragma once
// Stand-ins of the demo level for the screens that are not built yet: the user-interface
// installer needs a main menu and a play menu to bind, and a game needs a pause screen. Each is a plain view
// that says on the developer log what the game asked of it.
#include <string>

#include "core/views/View.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "screens/IMainMenu.h"
#include "screens/IPauseUIView.h"
#include "screens/IPlayMenu.h"

namespace brask::demo {

// StartGame waits until the play button is clicked (answers true) or CloseGame (answers false).
class DemoMainMenu final : public Orvalis::Views::View, public Orvalis::Views::IMainMenu {
 public:
  void Start() override;
  Orvalis::Views::ISettingsView* SettingsView() const override { return nullptr; }
  Engine::Task<bool> StartGame(Engine::CancellationToken token) override;
  void CloseGame() override;

  static void Reflect(Engine::TypeBuilder<DemoMainMenu>& t);

 private:
  Engine::Ref<Engine::Button> playButton;
  Engine::Subscription playClicked;
  Engine::TaskCompletionSource<bool> answer;
};

class DemoPlayMenu final : public Orvalis::Views::View, public Orvalis::Views::IPlayMenu {
 public:
  static void Reflect(Engine::TypeBuilder<DemoPlayMenu>& t);
};

// The pause screen: no options, and leaving hides it.
class DemoPauseView final : public Orvalis::Views::View, public Orvalis::Views::IPauseUIView {
 public:
  Orvalis::UI::Widgets::IIntWidget* ControlsHintsWidget() const override { return nullptr; }
  Engine::Task<> BackToMenu(Engine::CancellationToken token) override { return Hide(token); }

  static void Reflect(Engine::TypeBuilder<DemoPauseView>& t);
};

}  // namespace brask::demo
