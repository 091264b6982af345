#pragma once
// Loads the settings from the key-value store, writing every default on the first run.
namespace Orvalis::Game {

class IGameSettingsLoader {
 public:
  virtual ~IGameSettingsLoader() = default;
  virtual void LoadSettings() = 0;
};

}  // namespace Orvalis::Game
