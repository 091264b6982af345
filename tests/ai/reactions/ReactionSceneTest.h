#pragma once
// The test level of the enemy tests with the services the reaction components take: an audio
// provider that records what it plays, a localization table, a canvas root with a message line
// that records its texts, the checkable events and the game restarter. Reactions are added to an
// enemy (or a child of it) and injected before their first frame; `Author` writes their plain
// authored fields from a JSON object, as level data would.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ai/EnemySceneTest.h"
#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/utils/IOrvalisFactory.h"
#include "platform/level/Instantiate.h"
#include "core/views/View.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/reflection/TypeRegistry.h"
#include "core/services/IGameMessageView.h"

namespace Orvalis::Testing {

class ReactionMessageLine final : public Views::View, public Views::IGameMessageView {
 public:
  static void Reflect(Engine::TypeBuilder<ReactionMessageLine>&) {}
  std::vector<std::string> shown;
  void SetMessage(std::string) override {}
  Engine::Task<> ShowMessage(std::string text, float, int, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> ShowMessage(std::string text, float, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken, Engine::Color) override {
    return Record(std::move(text));
  }

 private:
  Engine::Task<> Record(std::string text) {
    shown.push_back(std::move(text));
    return Engine::Task<>::CompletedTask();
  }
};

// Writes the plain fields named in `json` (no references) into a registered component.
template <class T>
void Author(T& component, const std::string& json) {
  const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(typeid(T));
  ASSERT_NE(info, nullptr) << "unregistered type";
  Engine::ReadContext context;
  context.file = "test";
  Engine::detail::ReadFields(info->fields, info->fromObject(&component), nlohmann::json::parse(json), context);
}

// Plain copies of templates, counted.
class ReactionFactory final : public Utils::IOrvalisFactory {
 public:
  int made = 0;
  Engine::GameObject& InstantiatePrefab(const Engine::ObjectTemplate& prefab) override {
    ++made;
    return Engine::Instantiate(prefab);
  }
};

class ReactionSceneTest : public EnemySceneTest {
 public:
  ReactionFactory factory;
  BasicFakeAudioProvider<> audio;
  FakeLocalization localization;
  FakeCanvasRoot canvasRoot;
  CheckableEvents::CheckableEventsProvider events;
  ReactionMessageLine& messages = Add<ReactionMessageLine>();

  ReactionSceneTest() {
    canvasRoot.views.push_back(&messages);
    services.Bind<Game::Audio::IAudioProvider>().FromInstance(static_cast<Game::Audio::IAudioProvider&>(audio));
    services.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(time));
    services.Bind<Game::Player::IPlayer>().FromInstance(static_cast<Game::Player::IPlayer&>(player));
    services.Bind<Game::IGameRestarter>().FromInstance(static_cast<Game::IGameRestarter&>(restarter));
    services.Bind<Game::ILocalizationService>().FromInstance(static_cast<Game::ILocalizationService&>(localization));
    services.Bind<Views::ICanvasRoot>().FromInstance(static_cast<Views::ICanvasRoot&>(canvasRoot));
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(
        static_cast<Utils::ICancellationTokenProvider&>(tokens));
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(
        static_cast<CheckableEvents::ICheckableEventsProvider&>(events));
    services.Bind<Utils::IOrvalisFactory>().FromInstance(static_cast<Utils::IOrvalisFactory&>(factory));
    services.Build();
  }

  // A reaction on `on`, injected, with its plain fields from `json`.
  template <class T>
  T& React(Engine::GameObject& on, const std::string& json = "{}") {
    T& reaction = on.AddComponent<T>();
    services.Inject(reaction);
    Author(reaction, json);
    return reaction;
  }
  // The same on a new child of `parent`.
  template <class T>
  T& ReactBelow(Engine::GameObject& parent, const std::string& json = "{}") {
    return React<T>(Create(parent.Name() + "Reaction", &parent.transform()), json);
  }

  size_t Warnings() const {
    size_t n = 0;
    for (const auto& line : log.Lines()) n += line.level == Engine::LogLevel::Warning ? 1 : 0;
    return n;
  }
};

}  // namespace Orvalis::Testing
