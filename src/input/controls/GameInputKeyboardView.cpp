/*
 * Raises an action from a single key and keeps the label and icon that show it. Start settles
 * which label is used, Update polls the key, and the canInteract flag set through CanInteract
 * decides whether a press counts.
 */
#include "input/controls/GameInputKeyboardView.h"

#include "input/controls/ControlFace.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDevices.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Game::Input {

void GameInputKeyboardView::Start() {
  View::Start();
  // Runs once at start, so a label assigned beforehand wins over the one found below this object.
  if (!updateText) updateText = gameObject().GetComponentInChildren<Engine::Text>(true);
}

void GameInputKeyboardView::Update() {
  // GetKeyDown answers for the frame of the press, so a press made while unavailable is not kept
  // for later.
  if (canInteract && Engine::Input::GetKeyDown(key)) OnActionBegin.Raise();
}

void GameInputKeyboardView::ChangeIcon(const std::string& iconName) { ControlFace::SetIcon(icon.Get(), iconName); }

void GameInputKeyboardView::ChangeText(const std::string& text) { ControlFace::SetText(updateText.Get(), text); }

void GameInputKeyboardView::Reflect(Engine::TypeBuilder<GameInputKeyboardView>& t) {
  t.Base<Views::View>()
      .Field("key", &GameInputKeyboardView::key)
      .Field("icon", &GameInputKeyboardView::icon)
      .Field("updateText", &GameInputKeyboardView::updateText)
      .Field("canInteract", &GameInputKeyboardView::canInteract);
}

BRASK_REGISTER_COMPONENT(GameInputKeyboardView);

}  // namespace Orvalis::Game::Input
