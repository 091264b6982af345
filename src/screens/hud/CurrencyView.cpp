/*
 * Follows another view: its show looks up the currency, writes the amount, subscribes to changes
 * and fades this view in, and its hide undoes that. The link to the watched view is made in Awake
 * and kept, while the currency's subscriptions last for one showing.
 */
#include "screens/hud/CurrencyView.h"

#include <fmt/format.h>

#include "core/economy/ICurrency.h"
#include "core/economy/IEconomy.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "platform/core/Debug.h"
#include "platform/di/Resolver.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Views {

void CurrencyView::Inject(Engine::Resolver& resolver) {
  View::Inject(resolver);
  ctProvider = &resolver.Resolve<Utils::ICancellationTokenProvider>();
  economy = resolver.TryResolve<Data::Economy::IEconomy>();
  // Reported once here; OnViewShown then stays quiet about it instead of logging at each show.
  if (!economy) Engine::Debug::LogError(fmt::format("{}: no economy is bound; its amount is not shown", Name()));
}

void CurrencyView::Awake() {
  View::Awake();
  if (View* watched = updateOnShowView.Get()) {
    viewEvents += watched->OnShow.Add([this] { OnViewShown(); });
    viewEvents += watched->OnHide.Add([this] { OnViewHidden(); });
  }
}

// Looked up at each use rather than kept, so null covers a missing economy, an unknown name and an
// entry whose reference is empty.
Data::Economy::ICurrency* CurrencyView::Currency() const {
  if (!economy) return nullptr;
  const auto& currencies = economy->Currencies();
  auto found = currencies.find(currencyName);
  return found == currencies.end() ? nullptr : found->second.Get();
}

void CurrencyView::WriteAmount() {
  Data::Economy::ICurrency* currency = Currency();
  if (!currency) return;
  if (Engine::Text* label = currencyAmountText.Get()) label->SetText(std::to_string(currency->CurrencyAmount()));
}

void CurrencyView::OnViewShown() {
  Data::Economy::ICurrency* currency = Currency();
  if (!currency) {
    if (economy) Engine::Debug::LogError(fmt::format("{}: the economy has no currency '{}'", Name(), currencyName));
    return;
  }
  WriteAmount();
  // Two shows without a hide between them would otherwise leave two sets of handlers, each writing
  // the label.
  amountEvents.Clear();
  // The event's argument is ignored and the whole amount read again, so the label cannot drift
  // from the economy by adding up changes.
  amountEvents += currency->OnAddCurrency.Add([this](std::int32_t) { WriteAmount(); });
  amountEvents += currency->OnSpendCurrency.Add([this](std::int32_t) { WriteAmount(); });
  Show(ctProvider->GetToken()).Forget();
}

void CurrencyView::OnViewHidden() {
  amountEvents.Clear();
  Hide(ctProvider->GetToken()).Forget();
}

void CurrencyView::Reflect(Engine::TypeBuilder<CurrencyView>& t) {
  t.Base<View>()
      .Field("currencyAmountText", &CurrencyView::currencyAmountText)
      .Field("currencyName", &CurrencyView::currencyName)
      .Field("updateOnShowView", &CurrencyView::updateOnShowView);
}

BRASK_REGISTER_COMPONENT(CurrencyView);

}  // namespace Orvalis::Views
