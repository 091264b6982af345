/*
 * Changes a currency's amount and tells listeners, then the derived class.
 */
#include "core/economy/Currency.h"

namespace Orvalis::Data::Economy {
namespace {

// Signed overflow is undefined in C++, so the sum is made unsigned: 2147483647 plus 1 gives
// -2147483648.
std::int32_t Wrapped(std::int32_t amount, std::int32_t change, bool add) {
  const auto a = static_cast<std::uint32_t>(amount);
  const auto c = static_cast<std::uint32_t>(change);
  return static_cast<std::int32_t>(add ? a + c : a - c);
}

}  // namespace

void Currency::Reflect(Engine::TypeBuilder<Currency>& t) {
  t.Field("startCurrencyAmount", &Currency::startCurrencyAmount)
      .Field("currencyName", &Currency::currencyName)
      .Field("autoSave", &Currency::autoSave);
}

void Currency::Initialize() { OnInitialize.Raise(); }

void Currency::Add(std::int32_t amount) {
  // Changed before the raise because CurrencySave reads CurrencyAmount in its handler and would
  // otherwise store the old amount.
  currencyAmount = Wrapped(currencyAmount, amount, true);
  OnAddCurrency.Raise(amount);
  Added(amount);
}

void Currency::Spend(std::int32_t amount) {
  currencyAmount = Wrapped(currencyAmount, amount, false);
  OnSpendCurrency.Raise(amount);
  Spent(amount);
}

}  // namespace Orvalis::Data::Economy
