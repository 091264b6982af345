/*
 * Turns a pointer press on the view into a selection test at the pressed point. The player comes
 * from injection, and OnPointerDown hands it to ScreenSelection::Test with the reach, the mask and
 * this control's OnActionBegin, so listeners hear of a press only when it hit something
 * selectable.
 */
#include "input/controls/GameInputScreenView.h"

#include "input/controls/ScreenSelection.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/events/PointerEventData.h"
#include "player/IPlayer.h"

namespace Orvalis::Game::Input {

void GameInputScreenView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  player = &resolver.Resolve<Player::IPlayer>();
}

void GameInputScreenView::OnPointerDown(Engine::PointerEventData& eventData) {
  Engine::Debug::Log("Clickar la pantalla!");
  // A press that hits nothing selectable still reaches the selector, which then drops its current
  // selection.
  ScreenSelection::Test(player, eventData.Position(), interactDistance, inputLayerMask, OnActionBegin);
}

void GameInputScreenView::Reflect(Engine::TypeBuilder<GameInputScreenView>& t) {
  t.Base<Views::View>()
      .Field("interactDistance", &GameInputScreenView::interactDistance)
      .Field("inputLayerMask", &GameInputScreenView::inputLayerMask);
}

BRASK_REGISTER_COMPONENT(GameInputScreenView);

}  // namespace Orvalis::Game::Input
