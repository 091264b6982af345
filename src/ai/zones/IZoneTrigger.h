#pragma once
// Marker of every trigger volume of the zone graph.
namespace Orvalis::Game::IA {

class IZoneTrigger {
 public:
  virtual ~IZoneTrigger() = default;
};

}  // namespace Orvalis::Game::IA
