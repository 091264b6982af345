#include "input/controls/GameInputKeyboardView.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputDevices.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orvalis::Game::Input {

void GameInputKeyboardView::Start() {
  View::Start();
  if (!updateText) updateText = gameObject().GetComponentInChildren<Engine::Text>(true);
}

void GameInputKeyboardView::Update() {
  if (canInteract && Engine::Input::GetKeyDown(key)) OnActionBegin.Raise();
}

Engine::Transform* GameInputKeyboardView::Transform() const {
  return &const_cast<GameInputKeyboardView*>(this)->transform();
}

void GameInputKeyboardView::ChangeIcon(const std::string& iconName) {
  Engine::Image* image = icon.Get();
  if (!image || image->Sprite().Name() == iconName) return;
  image->SetSprite(Engine::Sprite(iconName));
}

void GameInputKeyboardView::ChangeText(const std::string& text) {
  if (Engine::Text* label = updateText.Get()) label->SetText(text);
}

void GameInputKeyboardView::Reflect(Engine::TypeBuilder<GameInputKeyboardView>& t) {
  t.Base<Views::View>()
      .Field("key", &GameInputKeyboardView::key)
      .Field("icon", &GameInputKeyboardView::icon)
      .Field("updateText", &GameInputKeyboardView::updateText)
      .Field("canInteract", &GameInputKeyboardView::canInteract);
}

BRASK_REGISTER_COMPONENT(GameInputKeyboardView);

}  // namespace Orvalis::Game::Input
