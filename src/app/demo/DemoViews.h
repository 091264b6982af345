#pragma once
// Stand-ins of the demo level for the screens that are not built yet: the user-interface
// installer needs a main menu, a play menu and a scene transition to bind, and the control
// schemes an item name label. Each is a plain view
// that says on the developer log what the game asked of it.
#include <string>

#include "core/views/View.h"
#include "platform/async/TaskCompletionSource.h"
#include "screens/IItemInfoView.h"
#include "screens/IMainMenu.h"
#include "screens/IPlayMenu.h"
#include "screens/ISceneTransitionView.h"

namespace brask::demo {

// StartGame waits until CloseGame, which answers false: no game can be started from it yet.
class DemoMainMenu final : public Orvalis::Views::View, public Orvalis::Views::IMainMenu {
 public:
  Orvalis::Views::ISettingsView* SettingsView() const override { return nullptr; }
  Engine::Task<bool> StartGame(Engine::CancellationToken token) override;
  void CloseGame() override;

  static void Reflect(Engine::TypeBuilder<DemoMainMenu>& t);

 private:
  Engine::TaskCompletionSource<bool> answer;
};

class DemoPlayMenu final : public Orvalis::Views::View, public Orvalis::Views::IPlayMenu {
 public:
  static void Reflect(Engine::TypeBuilder<DemoPlayMenu>& t);
};

// Shows its titles on the developer log.
class DemoTransitionView final : public Orvalis::Views::View, public Orvalis::Views::ISceneTransitionView {
 public:
  Engine::Task<> ShowTitle(std::string title, std::string subtitle, Engine::CancellationToken token) override;
  Orvalis::Views::ILifeProgressView* LifeProgressView() const override { return nullptr; }

  static void Reflect(Engine::TypeBuilder<DemoTransitionView>& t);
};

// The control schemes' label of the selected object's name; says each new name on the log.
class DemoItemInfoView final : public Orvalis::Views::View, public Orvalis::Views::IItemInfoView {
 public:
  const std::string& ItemName() const override { return itemName; }
  void SetItemName(std::string value) override;

  static void Reflect(Engine::TypeBuilder<DemoItemInfoView>& t);

 private:
  std::string itemName;
};

}  // namespace brask::demo
