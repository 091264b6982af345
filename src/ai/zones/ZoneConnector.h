#pragma once
// Joins zones of the zone graph, each connection in both directions. Only an enabled connector
// counts; a pair of zones joined twice is twice as likely to be chosen.
#include <vector>

#include "ai/zones/IZoneConnector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::IA {

class ZoneTrigger;

struct ZoneConnection {
  Engine::Ref<ZoneTrigger> zoneA;
  Engine::Ref<ZoneTrigger> zoneB;

  static void Reflect(Engine::TypeBuilder<ZoneConnection>& t);
};

class ZoneConnector final : public Engine::Component, public IZoneConnector {
 public:
  static void Reflect(Engine::TypeBuilder<ZoneConnector>& t);

  const std::vector<ZoneConnection>& Connections() const { return connections; }
  bool ConnectorEnabled() const override { return connectorEnabled; }
  void SetConnectorEnabled(bool value) override { connectorEnabled = value; }
  // For zones built in code.
  void SetConnections(std::vector<ZoneConnection> value) { connections = std::move(value); }

 private:
  std::vector<ZoneConnection> connections;
  bool connectorEnabled = false;
  bool enableGizmos = false;
};

}  // namespace Orvalis::Game::IA
