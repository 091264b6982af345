#pragma once
// A level with cutscenes, played through the real manager at the fixed delta: the cutscene
// sequences are assets written into the fixture's level folder; the game around them (controls,
// canvas, pause, player, enemies starter) is made of stand-ins that write what they are asked into
// one journal, next to the manager's and the cutscenes' own events.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/Settings.h"
#include "core/utils/MainCancellationTokenProvider.h"
#include "core/utils/TimeAdapter.h"
#include "input/InputDoubles.h"
#include "platform/core/Time.h"
#include "platform/sequencer/SequencerSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "support/LevelSceneTest.h"
#include "world/cutscenes/Cutscene.h"
#include "world/cutscenes/CutsceneManager.h"

namespace Orvalis::Testing {

// The controls: their input shows and hides are written in the journal; the overlays are the test's.
class StageControls final : public FakeGameInputControllerManager {
 public:
  Journal* journal = nullptr;

  Engine::Task<> ShowInput(Engine::CancellationToken) override {
    journal->push_back("ShowInput");
    return {};
  }
  Engine::Task<> HideInput(Engine::CancellationToken) override {
    journal->push_back("HideInput");
    return {};
  }
};

class CutsceneSceneTest : public Engine::Testing::LevelSceneTest {
 public:
  Engine::TweenSystem tweens{runtime};
  Engine::SequencerSystem sequencer{runtime};
  Journal journal;
  std::shared_ptr<Data::Settings> settings = std::make_shared<Data::Settings>();
  std::shared_ptr<FakePauseController> pause = std::make_shared<FakePauseController>();
  std::shared_ptr<FakeCanvasRoot> canvas = std::make_shared<FakeCanvasRoot>();
  std::shared_ptr<StageControls> controls = std::make_shared<StageControls>();
  std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
  std::shared_ptr<CheckableEvents::CheckableEventsProvider> events =
      std::make_shared<CheckableEvents::CheckableEventsProvider>();
  std::shared_ptr<FakeLocalization> localization = std::make_shared<FakeLocalization>();
  std::shared_ptr<Utils::MainCancellationTokenProvider> tokens =
      std::make_shared<Utils::MainCancellationTokenProvider>();
  JournalMovement movement{journal};
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  Engine::GameObject& body = Create("PlayerBody");
  Engine::Image& huds = Create("Huds").AddComponent<Engine::Image>();
  Engine::Subscriptions listening;

  CutsceneSceneTest() {
    controls->journal = &journal;
    canvas->hudsImage = &huds;
    player->playerTransform = &body.transform();
    player->movement = &movement;
    Write("signals/Line.json", R"({"type": "SignalAsset", "name": "LineSignal"})");
    // Ten seconds with a line signal at 1 s.
    Write("seq/Ten.json", R"({"type": "TimelineAsset", "duration": 10,
        "signalTracks": [{"name": "Lines", "markers": [{"time": 1, "asset": "signals/Line.json"}]}]})");
    Write("seq/Four.json", R"({"type": "TimelineAsset", "duration": 4})");
    Write("materials/Night.json", R"({"type": "Material", "color": [0.1, 0.1, 0.2]})");
    services.Bind<Data::ISettings>().FromInstance(std::shared_ptr<Data::ISettings>(settings));
    services.Bind<Game::IPauseController>().FromInstance(std::shared_ptr<Game::IPauseController>(pause));
    services.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvas));
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Game::Input::IGameInputControllerManager>(controls));
    services.Bind<Game::Player::IPlayer>().FromInstance(std::shared_ptr<Game::Player::IPlayer>(player));
    services.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(clock));
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(
        std::shared_ptr<CheckableEvents::ICheckableEventsProvider>(events));
    services.Bind<Game::ILocalizationService>().FromInstance(
        std::shared_ptr<Game::ILocalizationService>(localization));
    services.Bind<Utils::ICancellationTokenProvider>().FromInstance(
        std::shared_ptr<Utils::ICancellationTokenProvider>(tokens));
  }
  void TearDown() override {
    Engine::Time::SetTimeScale(1.0f);
    LevelSceneTest::TearDown();
  }

  // Builds level objects, injects them, then lets them awake, as a scene context does.
  // The first level built with a cutscene manager binds it for the components that ask for one;
  // the services are built then (so the manager comes before anything else that is injected).
  void BuildLevel(std::string_view json) {
    Engine::Runtime::ConstructionScope scope(runtime);
    const size_t before = scene.GetRootGameObjects().size();
    Build(json);
    const auto roots = scene.GetRootGameObjects();
    if (!services.IsBuilt()) {
      for (size_t i = before; i < roots.size(); ++i)
        if (auto* manager = roots[i]->GetComponent<Game::Cutscenes::CutsceneManager>())
          services.Bind<Game::Cutscenes::ICutsceneManager>().FromInstance(
              static_cast<Game::Cutscenes::ICutsceneManager&>(*manager));
      services.Build();
    }
    for (size_t i = before; i < roots.size(); ++i) services.InjectGameObject(*roots[i]);
  }

  // A manager over the cutscenes "Ten" (10 s, skippable, gameplay) and "Four" (4 s, neither),
  // plus whatever `extra` cutscene objects (JSON array items) and their refs add.
  Game::Cutscenes::CutsceneManager& Manager(std::string_view extraObjects = "", std::string_view extraRefs = "") {
    std::string json = R"({"objects": [
      {"name": "Ten", "id": "ten", "components": [
        {"type": "PlayableDirector", "playableAsset": "seq/Ten.json", "playOnAwake": false},
        {"type": "Cutscene", "cutsceneAnimation": {"ref": "ten"}, "cutSceneName": "Ten", "canSkip": true,
         "isGamePlayCutScene": true}]},
      {"name": "Four", "id": "four", "components": [
        {"type": "PlayableDirector", "playableAsset": "seq/Four.json", "playOnAwake": false},
        {"type": "Cutscene", "cutsceneAnimation": {"ref": "four"}, "cutSceneName": "Four"}]})";
    if (!extraObjects.empty()) json += std::string(",") + std::string(extraObjects);
    json += R"(,
      {"name": "Manager", "components": [{"type": "CutsceneManager", "defaultSkyboxColor": [0.3, 0.3, 0.3],
        "cutscenes": [{"ref": "ten"}, {"ref": "four"})";
    if (!extraRefs.empty()) json += std::string(",") + std::string(extraRefs);
    json += "]}]}]}";
    BuildLevel(json);
    auto& manager = *At("Manager").GetComponent<Game::Cutscenes::CutsceneManager>();
    listening += manager.OnCutsceneBegin.Add([this] { journal.push_back("ManagerBegin"); });
    listening += manager.OnCutsceneEnd.Add([this] { journal.push_back("ManagerEnd"); });
    for (auto* cutscene : manager.Cutscenes()) {
      const std::string name = cutscene->CutSceneName();
      listening += cutscene->OnCutsceneBegin.Add([this, name] { journal.push_back(name + " Begin"); });
      listening += cutscene->OnEndCutscene.Add([this, name] { journal.push_back(name + " End"); });
    }
    return manager;
  }
  Game::Cutscenes::Cutscene& CutsceneAt(std::string_view path) {
    return *At(path).GetComponent<Game::Cutscenes::Cutscene>();
  }
  // The cutscene-skip overlay among the controls' overlays, built from level data.
  Engine::Button& SkipOverlay() {
    BuildLevel(R"({"objects": [{"name": "Skip", "id": "skip", "components": [{"type": "CanvasGroup"},
        {"type": "GameInputCutsceneView", "buttonSkip": {"ref": "button"}}],
      "children": [{"name": "Button", "id": "button", "components": [{"type": "Button"}]}]}]})");
    controls->overlays.push_back(At("Skip").GetComponent<Views::View>());
    return *At("Skip/Button").GetComponent<Engine::Button>();
  }
};

}  // namespace Orvalis::Testing
