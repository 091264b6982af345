#include "input/controls/GameInputButtonView.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orvalis::Game::Input {

void GameInputButtonView::Start() {
  View::Start();
  if (!updateText) updateText = gameObject().GetComponentInChildren<Engine::Text>(true);
  if (Engine::Button* b = button.Get()) click = b->onClick.AddListener([this] { OnActionBegin.Raise(); });
}

void GameInputButtonView::OnDestroy() {
  if (Engine::Button* b = button.Get()) b->onClick.RemoveListener(click);
  View::OnDestroy();
}

Engine::Transform* GameInputButtonView::Transform() const { return &const_cast<GameInputButtonView*>(this)->transform(); }

void GameInputButtonView::ChangeIcon(const std::string& icon) {
  Engine::Button* b = button.Get();
  Engine::Image* image = b ? b->gameObject().GetComponent<Engine::Image>() : nullptr;
  if (!image || image->Sprite().Name() == icon) return;
  image->SetSprite(Engine::Sprite(icon));
}

void GameInputButtonView::ChangeText(const std::string& text) {
  if (Engine::Text* label = updateText.Get()) label->SetText(text);
}

void GameInputButtonView::CanInteract(bool available) {
  if (Engine::Button* b = button.Get()) b->SetInteractable(available);
}

void GameInputButtonView::Reflect(Engine::TypeBuilder<GameInputButtonView>& t) {
  t.Base<Views::View>().Field("button", &GameInputButtonView::button).Field("updateText", &GameInputButtonView::updateText);
}

BRASK_REGISTER_COMPONENT(GameInputButtonView);

}  // namespace Orvalis::Game::Input
