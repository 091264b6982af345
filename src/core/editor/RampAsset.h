#pragma once
// A colour-ramp asset for the editor: the gradient and how the ramp texture is made from it
// (`size` texels, vertical when `up`, replacing an existing texture when `overwriteExisting`).
#include <cstdint>

#include "platform/level/DataAsset.h"
#include "platform/render/effects/Gradient.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Editor {

class RampAsset final : public Engine::DataAsset {
 public:
  const Engine::Gradient& Gradient() const { return gradient; }
  std::int32_t Size() const { return size; }
  bool Up() const { return up; }
  bool OverwriteExisting() const { return overwriteExisting; }

  static void Reflect(Engine::TypeBuilder<RampAsset>& t);

 private:
  Engine::Gradient gradient;
  std::int32_t size = 16;
  bool up = false;
  bool overwriteExisting = true;
};

}  // namespace Orvalis::Editor
