#pragma once
// The zone graph of the loaded scenes, collected once per game after the game scene has loaded.
namespace Orvalis::Game::IA {

class IZonesDataProvider {
 public:
  virtual ~IZonesDataProvider() = default;
  // Collects the zone connectors, zones, escape zones and enter zones of the loaded scenes.
  virtual void OnStartGame() = 0;
};

}  // namespace Orvalis::Game::IA
