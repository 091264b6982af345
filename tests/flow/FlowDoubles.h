#pragma once
// Stand-ins for the services the game-flow components use, until their subsystems exist: a
// locations manager that answers one location and records what it was asked, a player body
// component (the real player is a component too, found on or above a collider) and an analytics
// service that records what it is sent. The canvas root and localization stand-ins are the core's.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ai/zones/ILocationsManager.h"
#include "core/ServiceDoubles.h"
#include "flow/services/IAnalyticsService.h"
#include "platform/core/Component.h"

namespace Orvalis::Testing {

class FakeLocationsManager final : public Game::IA::ILocationsManager {
 public:
  Game::IA::Location answer = Game::IA::Location::Initial;
  std::vector<glm::vec3> asked;
  Game::IA::Location GetLocationFromPosition(glm::vec3 position) override {
    asked.push_back(position);
    return answer;
  }
};

using PlayerBody = BasicFakePlayer<Engine::Component>;

// Keeps every event it is sent, in order; Names() lists their names.
class FakeAnalyticsService final : public Analytics::IAnalyticsService {
 public:
  struct Sent {
    std::string eventName;
    Analytics::AnalyticsParameters parameters;
  };
  std::vector<Sent> sent;

  void CustomEvent(const std::string& eventName, const Analytics::AnalyticsParameters& parameters) override {
    sent.push_back({eventName, parameters});
  }
  void SimpleEvent(const std::string& eventName) override { sent.push_back({eventName, {}}); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& s : sent) names.push_back(s.eventName);
    return names;
  }
};

}  // namespace Orvalis::Testing
