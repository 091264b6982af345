#pragma once
// The part the animator-flag responses share, whatever sets them off (a use, a grab, a drop):
// `AnimatorResponse` holds the animator whose bool parameters they write, `animator`, and writes
// nothing without one. `AnimatorFlagResponse` adds the one flag most of them write,
// `parameterName` and `parameterValue`. `Trigger` is the family's response base.
#include <string>

#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Animator;
}  // namespace Engine

namespace Orvalis::Game::Interaction {

template <class Trigger>
class AnimatorResponse : public Trigger {
 public:
  static void Reflect(Engine::TypeBuilder<AnimatorResponse>& t);

 protected:
  void SetBool(const std::string& name, bool value);

  Engine::Ref<Engine::Animator> animator;  // authored
};

template <class Trigger>
class AnimatorFlagResponse : public AnimatorResponse<Trigger> {
 public:
  static void Reflect(Engine::TypeBuilder<AnimatorFlagResponse>& t);

 protected:
  std::string parameterName;  // authored
  bool parameterValue = true;  // authored
};

}  // namespace Orvalis::Game::Interaction
