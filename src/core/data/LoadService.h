#pragma once
// Reads from the app's preference store under prefix + name, with the missing-key defaults of
// ILoadService.
#include <string>

#include "core/data/ILoadService.h"

namespace Orvalis::Data {

class LoadService final : public ILoadService {
 public:
  explicit LoadService(std::string prefix) : prefix(std::move(prefix)) {}

  bool HasKey(std::string_view name) override;
  std::int32_t LoadIntProperty(std::string_view name) override;
  std::string LoadStringProperty(std::string_view name) override;
  bool LoadBoolProperty(std::string_view name) override;
  float LoadFloatProperty(std::string_view name) override;
  void DeleteKey(std::string_view name) override;

 private:
  std::string Key(std::string_view name) const { return prefix + std::string(name); }

  const std::string prefix;
};

}  // namespace Orvalis::Data
