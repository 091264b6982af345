#pragma once
// Writes each value to the app's preference store at once, under prefix + name.
#include <string>

#include "core/data/ISaveService.h"

namespace Orvalis::Data {

class SaveService final : public ISaveService {
 public:
  explicit SaveService(std::string prefix) : prefix(std::move(prefix)) {}

  void SaveStringProperty(std::string_view name, std::string_view value) override;
  void SaveIntProperty(std::string_view name, std::int32_t value) override;
  void SaveBoolProperty(std::string_view name, bool value) override;
  void SaveFloatProperty(std::string_view name, float value) override;
  void SaveTogether(const std::function<void()>& writes) override;

 private:
  std::string Key(std::string_view name) const { return prefix + std::string(name); }

  const std::string prefix;
};

}  // namespace Orvalis::Data
