#pragma once
// The currencies on its object and below it, by SaveName, collected when its object is created.
// A second currency with a name already taken is a level-data error: it is reported and the
// collection stops there, so the map keeps the currencies found before it.
#include <vector>

#include "core/economy/IEconomy.h"
#include "platform/core/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Data::Economy {

class Economy final : public Engine::Component, public IEconomy {
 public:
  // Initializes the currencies in the order they were collected.
  void Initialize() override;
  const CurrencyMap& Currencies() const override { return currencies; }

  // For controls in the level data: add 25 to, or spend 15 of, the currency "Coins".
  void TestAdd();
  void TestSpend();

  static void Reflect(Engine::TypeBuilder<Economy>&) {}  // no authored fields

 protected:
  void Awake() override;

 private:
  ICurrency* Coins() const;

  CurrencyMap currencies;
  std::vector<Engine::Ref<ICurrency>> collected;
};

}  // namespace Orvalis::Data::Economy
