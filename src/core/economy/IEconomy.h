#pragma once
// The currencies of an economy by name. Asking for a name that is not there is the caller's
// error: Currencies().at(name) throws std::out_of_range.
#include <functional>
#include <map>
#include <string>

#include "core/economy/ICurrency.h"
#include "platform/core/Ref.h"

namespace Orvalis::Data::Economy {

using CurrencyMap = std::map<std::string, Engine::Ref<ICurrency>, std::less<>>;

class IEconomy {
 public:
  virtual ~IEconomy() = default;
  // Initializes every currency of the map.
  virtual void Initialize() = 0;
  virtual const CurrencyMap& Currencies() const = 0;
};

}  // namespace Orvalis::Data::Economy
