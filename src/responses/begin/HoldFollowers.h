#pragma once
// Objects that follow a hold-to-use interaction of their object: from the moment the interaction
// begins, every 0.2 s the object moves (or turns) toward its end pose by the fill of the HUD's
// hold image, until the fill is exactly 0 (abandoned) or 1 (completed). The mover then goes back
// to where it started; the turner goes back only with `resetOnComplete`. An interaction that
// begins while one still follows starts a second loop from the pose of that moment. Without a
// hold image on the canvas nothing moves.
#include <glm/glm.hpp>

#include "platform/async/Task.h"
#include "platform/core/Ref.h"
#include "responses/begin/OnInteractionBegin.h"

namespace Engine {
class Image;
}

namespace Orvalis::Game::Interaction {

class MoveObjectOnHoldingInteractionBegin final : public OnInteractionBegin {
 public:
  static void Reflect(Engine::TypeBuilder<MoveObjectOnHoldingInteractionBegin>& t);
  void Inject(Engine::Resolver& resolver) override;
  bool Moving() const { return moving; }

 protected:
  void DoOnInteractionBegin() override;

 private:
  Engine::Task<> Follow();

  // Authored fields.
  Engine::Ref<Engine::Transform> objectTransform;
  Engine::Ref<Engine::Transform> finalTransform;

  Engine::Image* holdingImage = nullptr;  // injected, from the canvas root
  bool moving = false;
};

class RotateObjectOnHoldingInteractionBegin final : public OnInteractionBegin {
 public:
  static void Reflect(Engine::TypeBuilder<RotateObjectOnHoldingInteractionBegin>& t);
  void Inject(Engine::Resolver& resolver) override;
  bool Moving() const { return moving; }

 protected:
  void DoOnInteractionBegin() override;

 private:
  Engine::Task<> Follow();

  // Authored fields.
  Engine::Ref<Engine::Transform> objectTransform;
  glm::vec3 finalRotation{0.0f};
  bool doLocalRotation = false;
  bool resetOnComplete = false;

  Engine::Image* holdingImage = nullptr;  // injected, from the canvas root
  bool moving = false;
};

}  // namespace Orvalis::Game::Interaction
