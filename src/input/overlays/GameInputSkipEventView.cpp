/*
 * Registers the skip-event overlay for reflection; its one authored field comes from the
 * SkipButtonView base.
 */
#include "input/overlays/GameInputSkipEventView.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Input {

void GameInputSkipEventView::Reflect(Engine::TypeBuilder<GameInputSkipEventView>& t) { t.Base<SkipButtonView>(); }
BRASK_REGISTER_COMPONENT(GameInputSkipEventView);

}  // namespace Orvalis::Game::Input
