#pragma once
// The response fixture: the interaction scene with game time, a player double and the HUD's
// one-line message view recorded. Helpers use an object's interactable as the player would and
// count what checkable events announce.
#include <map>
#include <string>
#include <vector>

#include "core/ServiceDoubles.h"
#include "core/data/Settings.h"
#include "core/checkable_events/ICheckableEvent.h"
#include "core/services/IGameMessageView.h"
#include "core/utils/TimeAdapter.h"
#include "core/views/View.h"
#include "interaction/Interactable.h"
#include "interaction/InteractionSceneTest.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflection.h"
#include "player/IPlayer.h"

namespace Orvalis::Testing {

// The one-line message view: every text shown, with the duration asked for.
class MessageLine final : public Views::View, public Views::IGameMessageView {
 public:
  static void Reflect(Engine::TypeBuilder<MessageLine>&) {}
  std::vector<std::string> shown;
  std::vector<float> durations;
  std::vector<Engine::Color> colours;
  int hides = 0;
  void SetMessage(std::string) override {}
  Engine::Task<> ShowMessage(std::string text, float seconds, int, Engine::CancellationToken,
                             Engine::Color colour) override {
    return Record(std::move(text), seconds, colour);
  }
  Engine::Task<> ShowMessage(std::string text, float seconds, Engine::CancellationToken, Engine::Color colour) override {
    return Record(std::move(text), seconds, colour);
  }
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken, Engine::Color colour) override {
    return Record(std::move(text), 0.0f, colour);
  }
  Engine::Task<> Record(std::string text, float seconds, Engine::Color colour) {
    shown.push_back(std::move(text));
    durations.push_back(seconds);
    colours.push_back(colour);
    return Engine::Task<>::CompletedTask();
  }
};

class ResponseSceneTest : public InteractionSceneTest {
 public:
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  FakePlayer player;
  Data::Settings settings;
  MessageLine& line = Add<MessageLine>();

  ResponseSceneTest() {
    services.Bind<Utils::ITimeAdapter>().FromInstance(time);
    services.Bind<Game::Player::IPlayer>().FromInstance(player);
    services.Bind<Data::ISettings>().FromInstance(settings);
    canvasRoot.views.push_back(&line);
  }

  // Starts a use of the object's interactable, as the player's hands do, and answers whether the
  // interactable took it.
  bool Use(const std::string& name) {
    auto& interactable = On<Game::Interaction::Interactable>(name);
    if (interactable.RespondingToInteraction()) return false;
    interactable.Interact({}).Forget();
    return true;
  }
  void TearDown() override {
    Engine::Time::SetTimeScale(1.0f);
    InteractionSceneTest::TearDown();
  }
  bool Achieved(const std::string& name) { return events.GetCheckableEvent(name)->Achieved(); }
  // Counts the achieves and fails of an event from now on.
  struct Tally {
    int achieves = 0;
    int fails = 0;
    Engine::Subscription a, f;
  };
  Tally& Watch(const std::string& name) {
    Tally& tally = tallies[name];
    auto event = events.GetCheckableEvent(name);
    tally.a = event->OnAchieve.Add([&tally] { ++tally.achieves; });
    tally.f = event->OnFail.Add([&tally] { ++tally.fails; });
    return tally;
  }

 private:
  std::map<std::string, Tally> tallies;
};

}  // namespace Orvalis::Testing
