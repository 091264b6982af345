#pragma once
// An interactable whose responses run only once the HUD's shared hold image has filled over
// `holdingTime` seconds of game time after the press, while the optional hold sound plays at the
// object. StopInteraction (looking away) kills the fill, empties the image and stops the sound;
// Interact then answers true without responses. A completed hold keeps its finished fill, so
// presses do nothing until the player has looked away once.
#include <string>

#include "interaction/Interactable.h"
#include "platform/core/Event.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Image;
}
namespace Orvalis::Game::Audio {
class IAudioProvider;
}

namespace Orvalis::Game::Interaction {

class InteractableHoldTime : public Interactable {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableHoldTime>& t);
  void Inject(Engine::Resolver& resolver) override;

  // The responses at once, without a hold.
  Engine::Task<bool> InteractWithoutCondition(Engine::CancellationToken token) override;
  void StopInteraction() override;

  bool Holding() const { return doTweenDoFill && doTweenDoFill->IsActive(); }
  // The fill shown: the HUD image's, or the component's own when the canvas has no hold image.
  float Fill() const;

 protected:
  void Start() override;
  Engine::Task<> ItemResponseToInteraction(Engine::CancellationToken token) override;
  virtual Engine::Task<> InteractionCompleted(Engine::CancellationToken token);

 private:
  void SetFill(float value);

  // Authored fields.
  float holdingTime = 5.0f;
  std::string audioName;

  Audio::IAudioProvider* audioProvider = nullptr;  // injected
  Engine::Image* holdingImage = nullptr;           // injected, from the canvas root
  Engine::TweenHandle doTweenDoFill;
  Engine::Subscription fillCompleted;
  float ownFill = 0.0f;
};

}  // namespace Orvalis::Game::Interaction
