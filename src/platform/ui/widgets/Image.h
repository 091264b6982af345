#pragma once
// A graphic that shows a sprite, tinted by its colour. A filled image shows fillAmount of itself
// (0 to 1, clamped), the way fillMethod cuts it; the headless model keeps the numbers for the
// views and tests that read them.
#include <utility>

#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Sprite.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// In level data the image type is "imageType": "type" names the component.
class Image : public Graphic {
 public:
  const Engine::Sprite& Sprite() const { return sprite; }
  void SetSprite(Engine::Sprite value) { sprite = std::move(value); }
  ImageType Type() const { return type; }
  void SetType(ImageType value) { type = value; }
  Engine::FillMethod FillMethod() const { return fillMethod; }
  void SetFillMethod(Engine::FillMethod value) { fillMethod = value; }
  // Clamped to [0, 1]; a value that is not a number is reported and the old one kept.
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float value);
  bool FillClockwise() const { return fillClockwise; }
  void SetFillClockwise(bool value) { fillClockwise = value; }
  int FillOrigin() const { return fillOrigin; }
  void SetFillOrigin(int value) { fillOrigin = value; }
  bool PreserveAspect() const { return preserveAspect; }
  void SetPreserveAspect(bool value) { preserveAspect = value; }

 protected:
  void Awake() override;

  friend void Reflect(TypeBuilder<Image>& t);

 private:
  Engine::Sprite sprite;
  ImageType type = ImageType::Simple;
  Engine::FillMethod fillMethod = Engine::FillMethod::Radial360;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  int fillOrigin = 0;
  bool preserveAspect = false;
};

}  // namespace Engine
