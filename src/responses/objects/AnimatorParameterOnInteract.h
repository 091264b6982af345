#pragma once
// Writes parameterValue into its animator's bool parameterName at each use, and writes the last value
// again whenever its object is switched on (the opposite of parameterValue before any use).

#include "responses/OnInteract.h"
#include "responses/objects/AnimatorResponse.h"

namespace Orvalis::Game::Interaction {

class AnimatorParameterOnInteract final : public AnimatorFlagResponse<OnInteract> {
 public:
  static void Reflect(Engine::TypeBuilder<AnimatorParameterOnInteract>& t);
  Engine::Task<> DoOnInteract(Engine::CancellationToken token) override;

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Write();
  bool parameterValueController = false;  // own
};

}  // namespace Orvalis::Game::Interaction
