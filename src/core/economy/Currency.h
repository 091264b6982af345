#pragma once
// Base of the concrete currencies. Add and Spend change the amount, raise their event and then
// let the concrete currency answer through Added or Spent. The amount wraps around at the ends
// of the 32-bit range instead of overflowing.
#include <cstdint>
#include <string>

#include "core/economy/ICurrency.h"
#include "platform/core/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Data::Economy {

class Currency : public Engine::Component, public ICurrency {
 public:
  bool AutoSave() const override { return autoSave; }
  void SetAutoSave(bool value) override { autoSave = value; }
  const std::string& SaveName() const override { return currencyName; }
  std::int32_t CurrencyAmount() const override { return currencyAmount; }
  std::int32_t StartCurrencyAmount() const override { return startCurrencyAmount; }
  void Initialize() override;
  void LoadFromDisk(std::int32_t amount) override { currencyAmount = amount; }
  void Add(std::int32_t amount) override;
  void Spend(std::int32_t amount) override;

  static void Reflect(Engine::TypeBuilder<Currency>& t);

 protected:
  virtual void Added(std::int32_t amount) = 0;
  virtual void Spent(std::int32_t amount) = 0;

  // Authored fields.
  std::int32_t startCurrencyAmount = 0;
  std::string currencyName;
  bool autoSave = true;

  std::int32_t currencyAmount = 0;
};

}  // namespace Orvalis::Data::Economy
