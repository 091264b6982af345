/*
 * Reflects the authored settings and registers the asset type; the class has no setters, so these
 * fields are how values other than the defaults get in.
 */
#include "core/editor/RampAsset.h"

#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Editor {

void RampAsset::Reflect(Engine::TypeBuilder<RampAsset>& t) {
  t.Field("gradient", &RampAsset::gradient)
      .Field("size", &RampAsset::size)
      .Field("up", &RampAsset::up)
      .Field("overwriteExisting", &RampAsset::overwriteExisting);
}

BRASK_REGISTER_ASSET(RampAsset);

}  // namespace Orvalis::Editor
