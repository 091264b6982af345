#pragma once
// Loads and saves the currency on its object under the currency's SaveName. On the currency's
// first Initialize it reads the stored amount, or, when the store has none, takes the start
// amount and saves it; from then on every add and spend saves. Nothing is written while the
// currency's AutoSave is false.
#include "core/data/ISaveLoadService.h"
#include "core/economy/ICurrency.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Data::Economy {

class CurrencySave final : public Engine::Component {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CurrencySave>&) {}  // no authored fields

 protected:
  void Awake() override;

 private:
  void OnCurrencyInitialized();
  void Save();

  Engine::Ref<ICurrency> currency;
  ISaveLoadService* saveLoadService = nullptr;  // injected
  Engine::Subscription initializeSubscription;
  Engine::Subscription addSubscription;
  Engine::Subscription spendSubscription;
};

}  // namespace Orvalis::Data::Economy
