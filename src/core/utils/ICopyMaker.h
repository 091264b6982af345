#pragma once
// Makes injected copies on request; the OnCopied components on the same object react to each.
#include "platform/core/Event.h"

namespace Engine {
class GameObject;
}

namespace Orvalis::Utils {

class ICopyMaker {
 public:
  virtual ~ICopyMaker() = default;

  // Raised after each copy has been made and set up, before MakeCopy returns it.
  Engine::Event<> OnCopied;
  // The copy, or null when there is nothing to copy.
  virtual Engine::GameObject* MakeCopy() = 0;
};

}  // namespace Orvalis::Utils
