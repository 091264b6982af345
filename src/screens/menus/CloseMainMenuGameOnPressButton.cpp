/*
 * Forwards a button press to MainMenu::CloseGame, using the menu set in the authored field.
 */
#include "screens/menus/CloseMainMenuGameOnPressButton.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "screens/menus/MainMenu.h"

namespace Orvalis::Views {

void CloseMainMenuGameOnPressButton::OnPressed() {
  MainMenu* menu = mainMenu.Get();
  if (!menu) {
    Engine::Debug::LogWarning(fmt::format("{}: 'mainMenu' is not set; the game stays open", Name()));
    return;
  }
  // The menu keeps its first answer, so a press after play was chosen only stops the intro
  // animation.
  menu->CloseGame();
}

void CloseMainMenuGameOnPressButton::Reflect(Engine::TypeBuilder<CloseMainMenuGameOnPressButton>& t) {
  t.Base<UI::Widgets::OnPressButton>().Field("mainMenu", &CloseMainMenuGameOnPressButton::mainMenu);
}

BRASK_REGISTER_COMPONENT(CloseMainMenuGameOnPressButton);

}  // namespace Orvalis::Views
