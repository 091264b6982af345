/*
 * Registers the text fields of a name entry under their own names, which lets the manager's
 * reflected easterEggs list carry whole entries.
 */
#include "flow/services/easter_eggs/EasterEggData.h"

#include "platform/reflection/Reflection.h"

namespace Orvalis::Data {

void EasterEggData::Reflect(Engine::TypeBuilder<EasterEggData>& t) {
  t.Field("channelKey", &EasterEggData::channelKey)
      .Field("channelName", &EasterEggData::channelName)
      .Field("videoURL", &EasterEggData::videoURL)
      .Field("iconURL", &EasterEggData::iconURL)
      .Field("comment", &EasterEggData::comment);
}

}  // namespace Orvalis::Data
