/*
 * Registers the two axes by name, so that level data can fill the struct.
 */
#include "core/utils/BidimensionalInput.h"

#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Utils {

void BidimensionalInput::Reflect(Engine::TypeBuilder<BidimensionalInput>& t) {
  t.Field("Horizontal", &BidimensionalInput::Horizontal).Field("Vertical", &BidimensionalInput::Vertical);
}

}  // namespace Orvalis::Utils
