#pragma once
// Writes preferences under the service's prefix followed by the name. Booleans are stored as 1 and 0.
#include <cstdint>
#include <string_view>

namespace Orvalis::Data {

class ISaveService {
 public:
  virtual ~ISaveService() = default;
  virtual void SaveStringProperty(std::string_view name, std::string_view value) = 0;
  virtual void SaveIntProperty(std::string_view name, std::int32_t value) = 0;
  virtual void SaveBoolProperty(std::string_view name, bool value) = 0;
  virtual void SaveFloatProperty(std::string_view name, float value) = 0;
};

}  // namespace Orvalis::Data
