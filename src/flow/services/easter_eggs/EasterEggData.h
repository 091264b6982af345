#pragma once
// One entry of the name-entry list: the name to type (`channelKey`, matched ignoring letter
// case), a display name and the web address of the image painted on a match. `videoURL` and
// `comment` are kept for the level's authors; nothing reads them.
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Data {

struct EasterEggData {
  std::string channelKey;
  std::string channelName;
  std::string videoURL;
  std::string iconURL;
  std::string comment;

  static void Reflect(Engine::TypeBuilder<EasterEggData>& t);
};

}  // namespace Orvalis::Data
