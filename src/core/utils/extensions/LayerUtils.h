#pragma once
// Moves an object tree to another layer. A child on the layer named "HUD" keeps its layer, and
// so does its whole subtree; the object given is always changed.
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Orvalis::Utils::Extensions {

class LayerUtils {
 public:
  // A name that no layer has is reported on the developer log and nothing changes.
  static void ChangeLayers(Engine::GameObject& object, std::string_view layerName);
  // A number outside 0..31 is reported and nothing changes.
  static void ChangeLayers(Engine::GameObject& object, int layer);
};

}  // namespace Orvalis::Utils::Extensions
