#pragma once
// Reads preferences under the service's prefix followed by the name. A missing key is no error:
// it reads as 0, 0.0, the empty text or false; a boolean is true only when it holds exactly 1.
#include <cstdint>
#include <string>
#include <string_view>

namespace Orvalis::Data {

class ILoadService {
 public:
  virtual ~ILoadService() = default;
  virtual bool HasKey(std::string_view name) = 0;
  virtual std::int32_t LoadIntProperty(std::string_view name) = 0;
  virtual std::string LoadStringProperty(std::string_view name) = 0;
  virtual bool LoadBoolProperty(std::string_view name) = 0;
  virtual float LoadFloatProperty(std::string_view name) = 0;
  virtual void DeleteKey(std::string_view name) = 0;
};

}  // namespace Orvalis::Data
