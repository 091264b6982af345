#pragma once
// Gives the value of the first entry of `values` for the settings' current difficulty mode, read
// at every call, or T's zero value when no entry names that mode.
#include <vector>

#include "core/data/ISettings.h"
#include "core/game/data/DifficultyValue.h"
#include "core/game/data/IByDifficultyDataProvider.h"
#include "platform/core/Component.h"
#include "platform/di/Resolver.h"

namespace Orvalis::Game::Data {

template <class T>
class ByDifficultyDataProvider : public Engine::Component, public IByDifficultyDataProvider<T> {
 public:
  T GetData() const override {
    const ::Orvalis::Data::DifficultyMode mode = settings->DifficultyMode();
    for (const DifficultyValue<T>& entry : values)
      if (entry.DifficultyMode == mode) return entry.Value;
    return T{};
  }

  void Inject(Engine::Resolver& resolver) override { settings = &resolver.Resolve<::Orvalis::Data::ISettings>(); }

 protected:
  std::vector<DifficultyValue<T>> values;

 private:
  ::Orvalis::Data::ISettings* settings = nullptr;  // injected
};

}  // namespace Orvalis::Game::Data
