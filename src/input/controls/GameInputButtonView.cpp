/*
 * Turns clicks on a UI button into OnActionBegin and lets other code change the button's icon,
 * label and availability. Start adds the click listener and keeps its handle, which OnDestroy
 * needs to remove it again. Without a button, clicks and availability changes have no effect.
 */
#include "input/controls/GameInputButtonView.h"

#include "input/controls/ControlFace.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Game::Input {

void GameInputButtonView::Start() {
  View::Start();
  if (!updateText) updateText = gameObject().GetComponentInChildren<Engine::Text>(true);
  if (Engine::Button* b = button.Get()) click = b->onClick.AddListener([this] { OnActionBegin.Raise(); });
}

void GameInputButtonView::OnDestroy() {
  // The listener captures this, so it has to come off a button that outlives the view; a button
  // already destroyed is skipped.
  if (Engine::Button* b = button.Get()) b->onClick.RemoveListener(click);
  View::OnDestroy();
}

void GameInputButtonView::ChangeIcon(const std::string& icon) {
  Engine::Button* b = button.Get();
  // The image is looked up on the button's own object, which need not be the object of this view.
  ControlFace::SetIcon(b ? b->gameObject().GetComponent<Engine::Image>() : nullptr, icon);
}

void GameInputButtonView::ChangeText(const std::string& text) { ControlFace::SetText(updateText.Get(), text); }

void GameInputButtonView::CanInteract(bool available) {
  if (Engine::Button* b = button.Get()) b->SetInteractable(available);
}

void GameInputButtonView::Reflect(Engine::TypeBuilder<GameInputButtonView>& t) {
  t.Base<Views::View>().Field("button", &GameInputButtonView::button).Field("updateText", &GameInputButtonView::updateText);
}

BRASK_REGISTER_COMPONENT(GameInputButtonView);

}  // namespace Orvalis::Game::Input
