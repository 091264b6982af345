/*
 * Gathers the currencies below its object by name and starts them in a separate step. Initialize
 * comes after Awake, which leaves each CurrencySave time to subscribe first.
 */
#include "core/economy/Economy.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Data::Economy {

void Economy::Awake() {
  for (ICurrency* currency : gameObject().GetComponentsInChildren<ICurrency>(true)) {
    // emplace never replaces an entry, so the first currency with a name stays.
    if (!currencies.emplace(currency->SaveName(), currency).second) {
      Engine::Debug::LogError(fmt::format(
          "{}: two currencies are named '{}'; the economy keeps only the currencies found before the second",
          Name(), currency->SaveName()));
      return;
    }
    collected.emplace_back(currency);
  }
}

void Economy::Initialize() {
  // Follows the order of collection and skips references that no longer hold a currency.
  for (const auto& currency : collected)
    if (currency) currency->Initialize();
}

// Callers must expect null, as TestAdd and TestSpend do.
ICurrency* Economy::Coins() const {
  const auto found = currencies.find("Coins");
  if (found == currencies.end() || !found->second) {
    Engine::Debug::LogError(fmt::format("{}: no currency is named 'Coins'", Name()));
    return nullptr;
  }
  return found->second.Get();
}

void Economy::TestAdd() {
  if (ICurrency* coins = Coins()) coins->Add(25);
}

void Economy::TestSpend() {
  if (ICurrency* coins = Coins()) coins->Spend(15);
}

BRASK_REGISTER_COMPONENT(Economy);

}  // namespace Orvalis::Data::Economy
