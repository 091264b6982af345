/*
 * Keeps fillAmount within 0 to 1 on both ways in: Awake repairs a value written directly to the
 * field, and SetFillAmount checks one passed by code. The reflected fields extend those of
 * Graphic.
 */
#include "platform/ui/widgets/Image.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void Image::Awake() {
  // The override replaces the base version, so it must be called here for the object to get its
  // RectTransform.
  Graphic::Awake();
  // Only NaN needs a fallback, because the clamp below would let it through; an infinity is simply
  // clamped.
  if (std::isnan(fillAmount)) {
    Debug::LogWarning(fmt::format("Image '{}': 'fillAmount' is not a number; using 1", transform().Path()));
    fillAmount = 1.0f;
  }
  fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float value) {
  if (std::isnan(value)) {
    Debug::LogWarning(fmt::format("Image '{}': fill amount is not a number; keeping {}", transform().Path(), fillAmount));
    return;
  }
  // Values out of range are clamped without a warning: 1.7 becomes 1 and -0.2 becomes 0.
  fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("preserveAspect", &Image::preserveAspect);
}

BRASK_REGISTER_COMPONENT(Image);
BRASK_REGISTER_ENUM(ImageType, {{"Simple", ImageType::Simple},
                                {"Sliced", ImageType::Sliced},
                                {"Tiled", ImageType::Tiled},
                                {"Filled", ImageType::Filled}});
BRASK_REGISTER_ENUM(FillMethod, {{"Horizontal", FillMethod::Horizontal},
                                 {"Vertical", FillMethod::Vertical},
                                 {"Radial90", FillMethod::Radial90},
                                 {"Radial180", FillMethod::Radial180},
                                 {"Radial360", FillMethod::Radial360}});

}  // namespace Engine
