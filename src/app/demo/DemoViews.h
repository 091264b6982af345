#pragma once
// Stand-ins of the demo level for the screens that are not built yet: the user-interface
// installer needs a main menu and a play menu to bind. Each is a plain view
// that says on the developer log what the game asked of it.
#include <string>

#include "core/views/View.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "screens/IMainMenu.h"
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

}  // namespace brask::demo
