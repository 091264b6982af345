#pragma once
// Stand-ins for the services the game-flow components use, until their subsystems exist: a
// locations manager that answers one location and records what it was asked, a player body
// component (the real player is a component too, found on or above a collider), a canvas root,
// a localization table and an analytics service that records what it is sent.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ai/zones/ILocationsManager.h"
#include "core/ServiceDoubles.h"
#include "core/views/ICanvasRoot.h"
#include "flow/services/IAnalyticsService.h"
#include "flow/services/ILocalizationService.h"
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

// A canvas root holding whatever views a test puts in it.
class FakeCanvasRoot final : public Views::ICanvasRoot {
 public:
  std::vector<Engine::Ref<Views::View>> views;
  const std::vector<Engine::Ref<Views::View>>& GameViews() const override { return views; }
  Engine::RectTransform* CenterPoint() const override { return nullptr; }
  Engine::Image* HoldingInteractionImage() const override { return nullptr; }
  Engine::Image* HudsImage() const override { return nullptr; }
  Engine::Canvas* Canvas() const override { return nullptr; }
  void HideCenterPoint() override {}
  void ShowCenterPoint() override {}
};

// Translates the keys a test lists; any other key comes back marked untranslated.
class FakeLocalization final : public Game::ILocalizationService {
 public:
  std::map<std::string, std::string> texts;
  std::string GetLocalizedText(const std::string& key) override {
    auto it = texts.find(key);
    return it == texts.end() ? key + " - NT -" : it->second;
  }
  std::string CurrentLanguage() const override { return "English"; }
  bool ExistsTranslation(const std::string& key) const override { return texts.count(key) > 0; }
  void SetLanguage(std::int32_t) override {}
  std::int32_t GetLanguageID(const std::string&) const override { return 0; }
};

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
