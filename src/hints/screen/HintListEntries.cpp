// The list entries stay header-only (the hint progress record tells their kinds apart by class);
// their types register here.
#include "core/views/hints/HintItemView.h"
#include "core/views/hints/HintPuzleView.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Views {

BRASK_REGISTER_COMPONENT(HintItemView);
BRASK_REGISTER_COMPONENT(HintPuzleView);

}  // namespace Orvalis::Views
