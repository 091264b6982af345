/*
 * Hides every listed object in Start, then draws one index and shows the object found there.
 */
#include "world/puzzles/setup/ActiveRandomObjectFromList.h"

#include "platform/core/GameObject.h"
#include "platform/core/math/Random.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game::Environment {

void ActiveRandomObjectFromList::Start() {
  for (const auto& object : objects)
    if (Engine::GameObject* go = object.Get()) go->SetActive(false);
  if (objects.empty()) return;
  const int pick = Engine::Random::Range(0, static_cast<int>(objects.size()));
  // Showing comes after hiding, so an object listed twice still ends up visible when drawn; a
  // drawn entry that resolves to null leaves them all hidden.
  if (Engine::GameObject* chosen = objects[static_cast<std::size_t>(pick)].Get()) chosen->SetActive(true);
}

void ActiveRandomObjectFromList::Reflect(Engine::TypeBuilder<ActiveRandomObjectFromList>& t) {
  t.Field("objects", &ActiveRandomObjectFromList::objects);
}

BRASK_REGISTER_COMPONENT(ActiveRandomObjectFromList);

}  // namespace Orvalis::Game::Environment
