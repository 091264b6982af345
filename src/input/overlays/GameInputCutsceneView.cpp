/*
 * Registers the cutscene overlay for reflection on top of SkipButtonView, adding no fields of its
 * own.
 */
#include "input/overlays/GameInputCutsceneView.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Input {

void GameInputCutsceneView::Reflect(Engine::TypeBuilder<GameInputCutsceneView>& t) { t.Base<SkipButtonView>(); }
BRASK_REGISTER_COMPONENT(GameInputCutsceneView);

}  // namespace Orvalis::Game::Input
