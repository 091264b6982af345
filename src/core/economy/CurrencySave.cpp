/*
 * Ties a currency's events to the preference store. Awake only subscribes, so it has to run before
 * the currency's Initialize is called. That event then loads the amount and starts the saving.
 */
#include "core/economy/CurrencySave.h"

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Data::Economy {

void CurrencySave::Inject(Engine::Resolver& resolver) { saveLoadService = &resolver.Resolve<ISaveLoadService>(); }

void CurrencySave::Awake() {
  currency = GetComponent<ICurrency>();
  if (!currency) {
    Engine::Debug::LogWarning(fmt::format("{}: CurrencySave finds no currency on its object; nothing is saved", Name()));
    return;
  }
  initializeSubscription = currency->OnInitialize.Add([this] { OnCurrencyInitialized(); });
}

void CurrencySave::OnCurrencyInitialized() {
  // Dropped at once so that a second Initialize neither reloads the amount nor adds the save
  // handlers twice.
  initializeSubscription.Reset();
  ILoadService& load = *saveLoadService->LoadService();
  if (load.HasKey(currency->SaveName())) {
    currency->LoadFromDisk(load.LoadIntProperty(currency->SaveName()));
  } else {
    currency->LoadFromDisk(currency->StartCurrencyAmount());
    // Saved by hand because the handlers below are not yet subscribed.
    Save();
  }
  addSubscription = currency->OnAddCurrency.Add([this](std::int32_t) { Save(); });
  spendSubscription = currency->OnSpendCurrency.Add([this](std::int32_t) { Save(); });
}

void CurrencySave::Save() {
  // Checked at each save; once AutoSave is on again, the next change stores the whole current
  // amount.
  if (!currency->AutoSave()) return;
  saveLoadService->SaveService()->SaveIntProperty(currency->SaveName(), currency->CurrencyAmount());
}

BRASK_REGISTER_COMPONENT(CurrencySave);

}  // namespace Orvalis::Data::Economy
