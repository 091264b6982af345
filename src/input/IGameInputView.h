#pragma once
// One discrete on-screen control or key of a control scheme: it raises OnActionBegin when the player
// uses it, and contextual buttons change its icon, text and availability.
#include <string>

#include "core/utils/BidimensionalInput.h"
#include "core/views/IWindow.h"
#include "platform/core/Event.h"

namespace Engine {
class Transform;
}

namespace Orvalis::Game::Input {

class IGameInputView : public virtual Orvalis::Views::IWindow {
 public:
  Engine::Event<> OnActionBegin;
  virtual Engine::Transform* Transform() const = 0;
  virtual bool Visible() const = 0;
  // A value the control stores for its users; the control never changes it itself.
  virtual Orvalis::Utils::BidimensionalInput Input() const = 0;
  virtual void SetInput(Orvalis::Utils::BidimensionalInput value) = 0;
  // The name of the icon's sprite; the same icon again changes nothing.
  virtual void ChangeIcon(const std::string& icon) = 0;
  virtual void ChangeText(const std::string& text) = 0;
  // Raises OnActionBegin whatever the control's availability.
  virtual void ForceAction() = 0;
  virtual void CanInteract(bool available) = 0;
};

}  // namespace Orvalis::Game::Input
