#pragma once
// A named integer amount (coins and the like) with add and spend notifications for its display.
#include <cstdint>
#include <string>

#include "platform/core/Event.h"

namespace Orvalis::Data::Economy {

class ICurrency {
 public:
  virtual ~ICurrency() = default;

  virtual bool AutoSave() const = 0;
  virtual void SetAutoSave(bool value) = 0;
  // The currency's name, also its key in the preference store.
  virtual const std::string& SaveName() const = 0;
  virtual std::int32_t CurrencyAmount() const = 0;
  virtual std::int32_t StartCurrencyAmount() const = 0;
  // Raises OnInitialize; the currency's saver loads or writes the stored amount then.
  virtual void Initialize() = 0;
  // Sets the amount without raising anything.
  virtual void LoadFromDisk(std::int32_t amount) = 0;
  // Both raise their event with the amount after the amount has changed. Spending may leave the
  // amount below zero.
  virtual void Add(std::int32_t amount) = 0;
  virtual void Spend(std::int32_t amount) = 0;

  Engine::Event<std::int32_t> OnAddCurrency;
  Engine::Event<std::int32_t> OnSpendCurrency;
  Engine::Event<> OnInitialize;
};

}  // namespace Orvalis::Data::Economy
