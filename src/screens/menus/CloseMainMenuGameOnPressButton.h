#pragma once
// A press that closes the game from the main menu: the menu answers its StartGame with false,
// which ends the main sequence. Without a menu set the press is reported and does nothing.
#include "platform/core/Ref.h"
#include "screens/widgets/buttons/OnPressButton.h"

namespace Orvalis::Views {

class MainMenu;

class CloseMainMenuGameOnPressButton final : public UI::Widgets::OnPressButton {
 public:
  void OnPressed() override;
  static void Reflect(Engine::TypeBuilder<CloseMainMenuGameOnPressButton>& t);

 private:
  // Authored field.
  Engine::Ref<MainMenu> mainMenu;
};

}  // namespace Orvalis::Views
