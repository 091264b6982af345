#pragma once
// A passage of the zone graph that responses open: only an enabled connector joins its zones.

namespace Orvalis::Game::IA {

class IZoneConnector {
 public:
  virtual ~IZoneConnector() = default;
  virtual bool ConnectorEnabled() const = 0;
  virtual void SetConnectorEnabled(bool value) = 0;
};

}  // namespace Orvalis::Game::IA
