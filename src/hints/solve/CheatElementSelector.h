#pragma once
// The base of the components that choose, among several solve-it elements, the one standing for
// a name (a puzzle's randomly drawn locker, say).
#include "hints/solve/ICheatElement.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Data::Progression::Cheat {

class CheatElementSelector : public Engine::Component, public ICheatElementSelector {
 public:
  static void Reflect(Engine::TypeBuilder<CheatElementSelector>&) {}
};

}  // namespace Orvalis::Data::Progression::Cheat
