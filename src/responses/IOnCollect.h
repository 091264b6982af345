#pragma once
// A response to its object being collected, called even when the object was just deactivated.
namespace Orvalis::Game::Interaction::Collectables {

class IOnCollect {
 public:
  virtual ~IOnCollect() = default;
  virtual void OnCollect() = 0;
};

}  // namespace Orvalis::Game::Interaction::Collectables
