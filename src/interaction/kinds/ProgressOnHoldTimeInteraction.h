#pragma once
// Shows a hold's progress in the world. The level data calls UpdateProgress and OnFinish; the
// object's reset component calls OnReset.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class Image;
}  // namespace Engine

namespace Orvalis::Game::Interaction::Interactables {

class ProgressOnHoldTimeInteraction : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ProgressOnHoldTimeInteraction>&) {}
  virtual void UpdateProgress(float progress) = 0;
  virtual void OnFinish() = 0;
  virtual void OnReset() = 0;
};

// A bar moved from where it starts toward an end transform by the progress (clamped to 0..1);
// finishing hides the bar and a reset puts it back at its start.
class ProgressBarOnHoldTimeInteraction final : public ProgressOnHoldTimeInteraction {
 public:
  static void Reflect(Engine::TypeBuilder<ProgressBarOnHoldTimeInteraction>& t);
  void UpdateProgress(float progress) override;
  void OnFinish() override;
  void OnReset() override;

 protected:
  void Start() override;

 private:
  // Authored fields.
  Engine::Ref<Engine::Image> holdingImage;
  Engine::Ref<Engine::Transform> progressBarTransform;
  Engine::Ref<Engine::Transform> endProgressBarTransform;

  glm::vec3 startProgressBarPosition{0.0f};
};

}  // namespace Orvalis::Game::Interaction::Interactables
