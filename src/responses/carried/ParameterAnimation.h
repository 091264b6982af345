#pragma once
// A bool animator parameter and the value to give it.
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

struct ParameterAnimation {
  std::string parameterName;
  bool parameterValue = false;

  static void Reflect(Engine::TypeBuilder<ParameterAnimation>& t);
};

}  // namespace Orvalis::Game::Interaction
