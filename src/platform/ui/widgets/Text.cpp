/*
 * Keeps the font size at 1 or more on both ways in: Awake repairs a loaded size, and SetFontSize
 * refuses a bad one. Both log a warning with the object's path.
 */
#include "platform/ui/widgets/Text.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/reflection/Reflection.h"

namespace Engine {

void Text::Awake() {
  Graphic::Awake();
  // A loaded size has overwritten the initial one, so there is no earlier good size to keep; 14 is
  // the member's initial value.
  if (fontSize < 1) {
    Debug::LogWarning(fmt::format("Text '{}': 'fontSize' {} is unusable; using 14", transform().Path(), fontSize));
    fontSize = 14;
  }
}

void Text::SetFontSize(int value) {
  if (value < 1) {
    Debug::LogWarning(fmt::format("Text '{}': font size {} is unusable; keeping {}", transform().Path(), value, fontSize));
    return;
  }
  fontSize = value;
}

// The fields are bound straight to the members, past the setters, which is why Awake has to check
// the size again.
void Reflect(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

BRASK_REGISTER_COMPONENT(Text);
// An anchor added to the enum needs a name here as well.
BRASK_REGISTER_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                                 {"UpperCenter", TextAnchor::UpperCenter},
                                 {"UpperRight", TextAnchor::UpperRight},
                                 {"MiddleLeft", TextAnchor::MiddleLeft},
                                 {"MiddleCenter", TextAnchor::MiddleCenter},
                                 {"MiddleRight", TextAnchor::MiddleRight},
                                 {"LowerLeft", TextAnchor::LowerLeft},
                                 {"LowerCenter", TextAnchor::LowerCenter},
                                 {"LowerRight", TextAnchor::LowerRight}});

}  // namespace Engine
