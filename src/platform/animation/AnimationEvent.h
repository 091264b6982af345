#pragma once
// A call placed at a time of a clip: the animator of an object playing the clip calls the
// operation `functionName` on the object's components when the clip's time crosses `time`.
#include <string>

namespace Engine {

template <class T>
class TypeBuilder;

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;

  static void Reflect(TypeBuilder<AnimationEvent>& t);
};

}  // namespace Engine
