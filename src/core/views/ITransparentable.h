#pragma once
// Marks a view's object as dimmed by the player's Transparency setting: a view whose own object
// carries one fades in to 1 - Transparency instead of full opacity.
namespace Orvalis::Views {

class ITransparentable {
 public:
  virtual ~ITransparentable() = default;
  virtual void UpdateTransparency() = 0;
};

}  // namespace Orvalis::Views
