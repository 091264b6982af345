#pragma once
// A response to its object reaching the player's hand, to its hiding and showing while carried,
// and (for carried weapons) to a change of its bullets.

namespace Orvalis::Game::Interaction {

class IOnGrab {
 public:
  virtual ~IOnGrab() = default;
  virtual void DoOnGrab() = 0;
  virtual void DoOnUpdate() = 0;
  virtual void DoOnHide() = 0;
  virtual void DoOnShow() = 0;
};

}  // namespace Orvalis::Game::Interaction
