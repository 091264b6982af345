#pragma once
// Writes parameterValue into its animator's bool parameterName at each use, and writes the last value
// again whenever its object is switched on (the opposite of parameterValue before any use).

#include <string>

#include "platform/core/Ref.h"
#include "responses/OnInteract.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Animator;
}

namespace Orvalis::Game::Interaction {

class AnimatorParameterOnInteract final : public OnInteract {
 public:
  static void Reflect(Engine::TypeBuilder<AnimatorParameterOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Write();
  Engine::Ref<Engine::Animator> animator;  // authored
  std::string parameterName;  // authored
  bool parameterValue = true;  // authored
  bool parameterValueController = false;  // own
};

}  // namespace Orvalis::Game::Interaction
