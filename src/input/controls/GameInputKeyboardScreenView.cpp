/*
 * Turns a key press into a selection test at a point of the interface. Injection supplies the
 * player and Start settles the label; after that Update waits for the key and passes the point, in
 * screen coordinates, to ScreenSelection::Test together with this control's own OnActionBegin,
 * which the test raises on a selectable hit. Icon and text changes go straight to ControlFace.
 */
#include "input/controls/GameInputKeyboardScreenView.h"

#include "input/controls/ControlFace.h"
#include "input/controls/ScreenSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/di/Resolver.h"
#include "platform/input/InputDevices.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/widgets/Text.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Input {

void GameInputKeyboardScreenView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  player = &resolver.Resolve<Player::IPlayer>();
}

void GameInputKeyboardScreenView::Start() {
  View::Start();
  // A label assigned beforehand is kept; the search below this object is only the fallback.
  if (!updateText) updateText = gameObject().GetComponentInChildren<Engine::Text>(true);
}

void GameInputKeyboardScreenView::Update() {
  if (!Engine::Input::GetKeyDown(key)) return;
  Engine::Transform* point = centerPoint.Get();
  // Without a centerPoint the key press is dropped, and the current selection is left as it is.
  if (!point) return;
  const glm::vec2 screenPoint = Engine::RectTransformUtility::WorldToScreenPoint(point->Position());
  // The answer is ignored because success is already reported through OnActionBegin.
  ScreenSelection::Test(player, screenPoint, interactDistace, inputLayerMask, OnActionBegin);
}

void GameInputKeyboardScreenView::ChangeIcon(const std::string& iconName) { ControlFace::SetIcon(icon.Get(), iconName); }

void GameInputKeyboardScreenView::ChangeText(const std::string& text) { ControlFace::SetText(updateText.Get(), text); }

void GameInputKeyboardScreenView::Reflect(Engine::TypeBuilder<GameInputKeyboardScreenView>& t) {
  using C = GameInputKeyboardScreenView;
  t.Base<Views::View>()
      .Field("key", &C::key)
      .Field("icon", &C::icon)
      .Field("centerPoint", &C::centerPoint)
      .Field("interactDistace", &C::interactDistace)
      .Field("updateText", &C::updateText)
      .Field("inputLayerMask", &C::inputLayerMask);
}

BRASK_REGISTER_COMPONENT(GameInputKeyboardScreenView);

}  // namespace Orvalis::Game::Input
