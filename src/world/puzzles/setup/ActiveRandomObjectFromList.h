#pragma once
// Shows one object of `objects`, drawn at random when its object starts, and hides the others.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Environment {

class ActiveRandomObjectFromList final : public Engine::Component {
 public:
  static void Reflect(Engine::TypeBuilder<ActiveRandomObjectFromList>& t);

 protected:
  void Start() override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> objects;  // authored
};

}  // namespace Orvalis::Game::Environment
