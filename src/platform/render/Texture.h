#pragma once
// A texture as the headless model sees it: a shared asset with a name and pixel dimensions.
// Level data declares one as a data asset file {"type": "Texture", "width", "height"}; every
// material naming the file shares the one texture.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/level/DataAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Texture final : public DataAsset {
 public:
  static std::shared_ptr<Texture> Create(std::string name, std::int32_t width = 0, std::int32_t height = 0);

  std::int32_t Width() const { return width; }
  std::int32_t Height() const { return height; }

  static void Reflect(TypeBuilder<Texture>& t);
  // A negative dimension is reported and read as 0.
  void OnLoaded() override;

 private:
  std::int32_t width = 0;
  std::int32_t height = 0;
};

}  // namespace Engine
