/*
 * Forwards name, position and step to the element its selector currently answers, and keeps no
 * copy of that answer. All three go through Selected, so they fail in the same way when there is
 * no choice.
 */
#include "hints/solve/MultipleCheatElement.h"

#include <stdexcept>

#include "hints/solve/CheatElementSelector.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Data::Progression::Cheat {

ICheatElement& MultipleCheatElement::Selected() const {
  ICheatElement* selected = cheatElementSelector->CheatElementSelected();
  // A null answer also makes Name throw, so the manager's lookup cannot pass over this element.
  if (!selected) throw std::runtime_error(gameObject().Name() + ": the selector answers no element");
  return *selected;
}

std::string MultipleCheatElement::Name() const { return Selected().Name(); }

glm::vec3 MultipleCheatElement::ElementPosition() { return Selected().ElementPosition(); }

Engine::Task<> MultipleCheatElement::DoCheat(Engine::CancellationToken token) {
  // The choice is made once per run: a selector that changes its answer later does not redirect a
  // step already under way.
  Engine::Task<> step = Selected().DoCheat(token);
  co_await step;
}

void MultipleCheatElement::Reflect(Engine::TypeBuilder<MultipleCheatElement>& t) {
  t.Base<CheatElement>().Field("cheatElementSelector", &MultipleCheatElement::cheatElementSelector);
}

BRASK_REGISTER_COMPONENT(CheatElementSelector);
BRASK_REGISTER_COMPONENT(MultipleCheatElement);

}  // namespace Orvalis::Data::Progression::Cheat
