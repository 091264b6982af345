#pragma once
// The open-close part of a door or container. SetClosed and SetOpen force the state: with
// updateMotion false only the state and the navigation obstacle change; with animate the motion
// tweens with sound and noise and raises no event, without it the pose jumps and OnClose/OnOpen
// is raised.
#include <glm/glm.hpp>

#include "platform/async/Task.h"
#include "platform/core/Event.h"

namespace Orvalis::Game::Interaction {

class IOpenClose {
 public:
  virtual ~IOpenClose() = default;
  virtual bool IsOpen() const = 0;
  // The two poses, local Euler angles in degrees and local positions.
  virtual void SetRotationOpen(glm::vec3 value) = 0;
  virtual void SetRotationClosed(glm::vec3 value) = 0;
  virtual void SetPositionOpen(glm::vec3 value) = 0;
  virtual void SetPositionClosed(glm::vec3 value) = 0;
  // Around an interaction's motion; then OnOpen or OnClose for the state reached.
  Engine::Event<> OnStartInteraction;
  Engine::Event<> OnEndInteraction;
  Engine::Event<> OnOpen;
  Engine::Event<> OnClose;
  virtual Engine::Task<> SetClosed(bool updateMotion, bool animate) = 0;
  virtual Engine::Task<> SetOpen(bool updateMotion, bool animate) = 0;
};

}  // namespace Orvalis::Game::Interaction
