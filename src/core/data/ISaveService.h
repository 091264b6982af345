#pragma once
// Writes preferences under the service's prefix followed by the name. Booleans are stored as 1 and 0.
#include <cstdint>
#include <functional>
#include <string_view>

namespace Orvalis::Data {

class ISaveService {
 public:
  virtual ~ISaveService() = default;
  virtual void SaveStringProperty(std::string_view name, std::string_view value) = 0;
  virtual void SaveIntProperty(std::string_view name, std::int32_t value) = 0;
  virtual void SaveBoolProperty(std::string_view name, bool value) = 0;
  virtual void SaveFloatProperty(std::string_view name, float value) = 0;
  // Runs `writes`; a store that can makes all of them one commit, durable when this returns.
  virtual void SaveTogether(const std::function<void()>& writes) { writes(); }
};

}  // namespace Orvalis::Data
