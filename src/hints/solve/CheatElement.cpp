/*
 * Gathers the consequences beside an element into one task, which derived steps await inside their
 * own DoCheat.
 */
#include "hints/solve/CheatElement.h"

#include <vector>

#include "platform/async/WhenAll.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Data::Progression::Cheat {

Engine::Task<> CheatElement::DoOnCheatConsequences(Engine::CancellationToken token) {
  std::vector<Engine::Task<>> running;
  // The tasks are collected before any is awaited, so a slow one does not delay the next. Without
  // consequences the list stays empty.
  for (IOnCheat* consequence : gameObject().GetComponents<IOnCheat>()) running.push_back(consequence->DoOnCheat(token));
  Engine::Task<> all = Engine::WhenAll(std::move(running));
  co_await all;
}

void CheatElement::Reflect(Engine::TypeBuilder<CheatElement>& t) { t.Field("text", &CheatElement::text).Names(Engine::NameKind::LocalizationKey); }

BRASK_REGISTER_COMPONENT(CheatElement);

}  // namespace Orvalis::Data::Progression::Cheat
