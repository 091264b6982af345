#pragma once
// An interaction whose allowed time can be changed and put back to its start.
namespace Orvalis::Game::Interaction {

class IInteractWithTime {
 public:
  virtual ~IInteractWithTime() = default;
  virtual void OnReset() = 0;
  virtual void ModifyInteractionTime(float modifier) = 0;
};

}  // namespace Orvalis::Game::Interaction
