#pragma once
// The base of the solve-it elements: the text key shown for the step, and the run of the
// consequences on the element's own object (every IOnCheat there, started together in component
// order; done when all are, a failure passed on once every one has ended).
#include <string>

#include "hints/solve/ICheatElement.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Data::Progression::Cheat {

class CheatElement : public Engine::Component, public virtual ICheatElement {
 public:
  const std::string& TextToDisplay() const override { return text; }
  virtual Engine::Task<> DoOnCheatConsequences(Engine::CancellationToken token);

  static void Reflect(Engine::TypeBuilder<CheatElement>& t);

 private:
  std::string text;  // authored: a localization key
};

}  // namespace Orvalis::Data::Progression::Cheat
