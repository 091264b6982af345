#pragma once
// Stand-ins for the services the game-flow components use, until their subsystems exist: a
// locations manager that answers one location and records what it was asked, a player body
// component (the real player is a component too, found on or above a collider), an analytics
// service that records what it is sent; for the missions and minigames, a scene transition view,
// a control button, interactables, a board, a skip overlay and a message view that write down
// their calls. The canvas root and localization stand-ins are the core's.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "ai/zones/ILocationsManager.h"
#include "core/ServiceDoubles.h"
#include "core/services/IGameMessageView.h"
#include "core/services/ISceneTransitionView.h"
#include "core/views/View.h"
#include "flow/progress/IGameProgressService.h"
#include "flow/services/analytics/IAnalyticsService.h"
#include "input/IGameInputSkipEventView.h"
#include "input/IGameInputView.h"
#include "interaction/IInteractable.h"
#include "platform/core/Component.h"
#include "platform/reflection/Reflection.h"
#include "world/puzzles/IBoard.h"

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

// A window that writes "Show" and "Hide" into `calls` and completes at once.
template <class Interface>
class RecordingWindow : public Interface {
 public:
  std::vector<std::string> calls;
  void SetHighLight(bool) override {}
  Engine::Task<> Show(Engine::CancellationToken) override { return Record("Show"); }
  Engine::Task<> Show(float, Engine::CancellationToken) override { return Record("Show"); }
  Engine::Task<> Show(Views::IWindow*, Engine::CancellationToken) override { return Record("Show"); }
  Engine::Task<> Hide(Engine::CancellationToken) override { return Record("Hide"); }
  Engine::Task<> Hide(float, Engine::CancellationToken) override { return Record("Hide"); }

 protected:
  Engine::Task<> Record(std::string call) {
    calls.push_back(std::move(call));
    return {};
  }
};

// Also writes "Title <title>|<subtitle>".
class FakeSceneTransitionView final : public RecordingWindow<Views::ISceneTransitionView> {
 public:
  Engine::Task<> ShowTitle(std::string title, std::string subtitle, Engine::CancellationToken) override {
    return Record("Title " + title + "|" + subtitle);
  }
  Views::ILifeProgressView* LifeProgressView() const override { return nullptr; }
};

// A control button of a scheme.
class FakeInputView final : public RecordingWindow<Game::Input::IGameInputView> {
 public:
  Engine::Transform* Transform() const override { return nullptr; }
  bool Visible() const override { return true; }
  Utils::BidimensionalInput Input() const override { return {}; }
  void SetInput(Utils::BidimensionalInput) override {}
  void ChangeIcon(const std::string&) override {}
  void ChangeText(const std::string&) override {}
  void ForceAction() override { OnActionBegin.Raise(); }
  void CanInteract(bool) override {}
};

// The components below are named by level data: register them once per test executable
// (BRASK_REGISTER_COMPONENT).

class InteractableBody final : public Engine::Component, public Game::Interaction::IInteractable {
 public:
  static void Reflect(Engine::TypeBuilder<InteractableBody>& t) { t.Field("enabled", &InteractableBody::enabled); }
  bool enabled = true;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool MetConditions() const override { return true; }
  Engine::Task<bool> Interact(Engine::CancellationToken) override { return Engine::Task<bool>::FromResult(enabled); }
  Engine::Task<bool> InteractWithoutCondition(Engine::CancellationToken) override {
    return Engine::Task<bool>::FromResult(true);
  }
  void StopInteraction() override {}
};

class BoardBody final : public Engine::Component, public Game::Puzzles::IBoard {
 public:
  static void Reflect(Engine::TypeBuilder<BoardBody>&) {}
  int resets = 0;
  std::vector<Game::Puzzles::IBoardSquare*> GetAdjacentAccessibleSquares(const Game::Puzzles::IBoardSquare&) const override {
    return {};
  }
  void ResetBoard() override { ++resets; }
};

// Show and Hide only write themselves down.
class SkipEventViewBody final : public Views::View, public Game::Input::IGameInputSkipEventView {
 public:
  static void Reflect(Engine::TypeBuilder<SkipEventViewBody>& t) { t.Base<Views::View>(); }
  std::vector<std::string> calls;
  using View::Hide;
  using View::Show;
  Engine::Task<> Show(Engine::CancellationToken) override { return Record("Show"); }
  Engine::Task<> Hide(Engine::CancellationToken) override { return Record("Hide"); }
  void Skip() override { OnSkip.Raise(); }

 private:
  Engine::Task<> Record(std::string call) {
    calls.push_back(std::move(call));
    return {};
  }
};

// Keeps the messages it is asked to show.
class MessageViewBody final : public Views::View, public Views::IGameMessageView {
 public:
  static void Reflect(Engine::TypeBuilder<MessageViewBody>& t) { t.Base<Views::View>(); }
  std::vector<std::string> messages;
  void SetMessage(std::string) override {}
  Engine::Task<> ShowMessage(std::string text, float, int, Engine::CancellationToken, Engine::Color) override {
    messages.push_back(std::move(text));
    return {};
  }
  Engine::Task<> ShowMessage(std::string text, float, Engine::CancellationToken token, Engine::Color color) override {
    return ShowMessage(std::move(text), 0.0f, 0, token, color);
  }
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken token, Engine::Color color) override {
    return ShowMessage(std::move(text), 0.0f, 0, token, color);
  }
};

// A progress service whose every new day is a new life, as the one-mission form.
class FakeGameProgressService final : public Game::IGameProgressService {
 public:
  Game::IGameProgressItem* CurrentGame() const override { return nullptr; }
  void InitializeGame(Engine::CancellationToken) override {}
  Engine::Task<> OnStartLocation(Game::IA::Location, Engine::CancellationToken) override { return {}; }
  void OnStartNewDay() override { OnNewLifeStarts.Raise(); }
};

}  // namespace Orvalis::Testing
