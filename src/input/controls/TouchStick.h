#pragma once
// What both touch sticks share: the knob and its base, the canvas they lie on, and the end of the
// current action (knob back on its base, OnActionEnd), run on pointer release, when an
// advertisement starts, when a game ends, when a cutscene begins or ends and when the view has
// finished hiding. The stored input is left as it was.
#include "core/utils/BidimensionalInput.h"
#include "core/views/View.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Canvas;
class Transform;
}  // namespace Engine
namespace Orvalis::Game {
class IGameRestarter;
}
namespace Orvalis::Game::Cutscenes {
class ICutsceneManager;
}
namespace Orvalis::Monetization::Ads {
class IAdsService;
}

namespace Orvalis::Game::Input {

class TouchStick : public Views::View {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<TouchStick>& t);

 protected:
  void Start() override;
  // Knob back on its base, then the control's end event.
  void EndAction();
  virtual void RaiseEnd() = 0;
  // Runs the stick arithmetic for a pointer position; answers the new input.
  Utils::BidimensionalInput Place(glm::vec2 pointer, float divisor);


  Engine::Ref<Engine::Transform> joyStickTransform;
  Engine::Ref<Engine::Transform> backgroundTransform;
  glm::vec3 startPosition{0.0f};
  Engine::Ref<Engine::Canvas> canvasParent;
  Monetization::Ads::IAdsService* ads = nullptr;     // injected
  IGameRestarter* gameRestarter = nullptr;           // injected
  Cutscenes::ICutsceneManager* cutsceneManager = nullptr;  // injected when bound

 private:
  Engine::Subscriptions endTriggers;
};

}  // namespace Orvalis::Game::Input
