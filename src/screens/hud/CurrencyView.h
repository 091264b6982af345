#pragma once
// The amount of one currency, visible and refreshed while `updateOnShowView` is: its show writes
// the amount and follows every add and spend until its hide. Without an economy bound, or with a
// currency the economy lacks, it says so on the log and shows nothing.
#include <string>

#include "core/views/View.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
class Text;
}
namespace Orvalis::Data::Economy {
class IEconomy;
class ICurrency;
}  // namespace Orvalis::Data::Economy
namespace Orvalis::Utils {
class ICancellationTokenProvider;
}

namespace Orvalis::Views {

class CurrencyView final : public View {
 public:
  void Inject(Engine::Resolver& resolver) override;
  static void Reflect(Engine::TypeBuilder<CurrencyView>& t);

 protected:
  void Awake() override;

 private:
  void OnViewShown();
  void OnViewHidden();
  void WriteAmount();
  Data::Economy::ICurrency* Currency() const;

  // Authored fields.
  Engine::Ref<Engine::Text> currencyAmountText;
  std::string currencyName;
  Engine::Ref<View> updateOnShowView;

  Data::Economy::IEconomy* economy = nullptr;                     // injected when bound
  Utils::ICancellationTokenProvider* ctProvider = nullptr;  // injected
  Engine::Subscriptions viewEvents;
  Engine::Subscriptions amountEvents;
};

}  // namespace Orvalis::Views
