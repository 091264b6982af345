/*
 * Registers the component and adds no reflected fields to those of View.
 */
#include "core/views/GameView.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Views {

void GameView::Reflect(Engine::TypeBuilder<GameView>& t) { t.Base<View>(); }

BRASK_REGISTER_COMPONENT(GameView);

}  // namespace Orvalis::Views
