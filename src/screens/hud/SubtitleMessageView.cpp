/*
 * Makes the subtitle lane known to reflection with GameMessageView as its base, adding no fields.
 */
#include "screens/hud/SubtitleMessageView.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Views {

void SubtitleMessageView::Reflect(Engine::TypeBuilder<SubtitleMessageView>& t) { t.Base<GameMessageView>(); }

BRASK_REGISTER_COMPONENT(SubtitleMessageView);

}  // namespace Orvalis::Views
