/*
 * Turns a test's JSON into a running level in which solve-it requests can be raised and their
 * effects read back. BuildSolveIt binds the doubles and the items service, loads the level with
 * the elements below one manager, lists the views on the canvas, takes a step and starts the
 * level. The scene pointers are null until then, so it has to be the first call before Request,
 * Get or CarriedObject. Afterwards a test raises a request, lets time pass in steps and compares
 * the recorded calls, kept messages, events and the player's hand.
 */
#pragma once
// The solve-it aid on the demo's real player, hands and items service: a solve-it manager whose
// elements a test lists, the hints screen as the source of its requests, the drawn codes, a
// one-line message view that keeps what it shows, and a pause button and transition that record
// their shows and hides.
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/utils/IOrvalisFactory.h"
#include "flow/FlowDoubles.h"
#include "flow/SequenceDoubles.h"
#include "hints/solve/CheaterManager.h"
#include "interaction/codes/PasswordsProvider.h"
#include "interaction/items/ItemsFacade.h"
#include "player/PlayerScene.h"
#include "core/services/IGameMessageView.h"

namespace Orvalis::Testing {

// Passes prefabs to the container it holds by reference. In SolveItScene that container belongs to
// the base, so it is built before the factory and destroyed after it.
class SolveFactory final : public Utils::IOrvalisFactory {
 public:
  explicit SolveFactory(Engine::DiContainer& container) : container(container) {}
  Engine::GameObject& InstantiatePrefab(const Engine::ObjectTemplate& prefab) override {
    return container.InstantiatePrefab(prefab);
  }

 private:
  Engine::DiContainer& container;
};

// Keeps every text it is asked to show.
class KeptMessageView final : public Views::View, public Views::IGameMessageView {
 public:
  // In the order shown and never cleared, so comparing the whole list also proves that nothing
  // else was shown.
  std::vector<std::string> messages;
  void SetMessage(std::string) override {}
  // The text is stored before the event is raised, so a listener already finds it in the list. The
  // timing, token and colour are ignored.
  Engine::Task<> ShowMessage(std::string text, float, int, Engine::CancellationToken, Engine::Color) override {
    messages.push_back(std::move(text));
    OnShowMessage.Raise();
    return {};
  }
  // This overload and the next go through the first one, so a text is kept once whichever is
  // called.
  Engine::Task<> ShowMessage(std::string text, float, Engine::CancellationToken token, Engine::Color color) override {
    return ShowMessage(std::move(text), 0.0f, 0, token, color);
  }
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken token, Engine::Color color) override {
    return ShowMessage(std::move(text), 0.0f, 0, token, color);
  }
};

struct SolveItScene : PlayerScene {
  SolveFactory factory{services};
  CheckableEvents::CheckableEventsProvider events;
  FakeGameInputControllerManager inputs;
  FakeInputView pauseButton;
  FakeGameRestarter restarter;
  FakeCanvasRoot canvas;
  FakePauseController pause;
  FakeCutsceneManager cutscenes;
  FakeLocalization localization;
  // Held by a shared pointer because it is bound as one, unlike the doubles that are bound by
  // reference.
  std::shared_ptr<FakeSceneTransitionView> transition = std::make_shared<FakeSceneTransitionView>();
  Game::Interaction::PasswordsProvider codes;
  // Null until BuildSolveIt fills them in.
  Game::Scene::Spawn::ItemsFacade* items = nullptr;
  Engine::Scene* solveScene = nullptr;
  FakeHintsScreen* screen = nullptr;
  KeptMessageView* messages = nullptr;
  Data::Progression::Cheat::CheaterManager* manager = nullptr;

  // `elements`: objects below the manager; `extra`: further root objects of the level, among them
  // the radar readout when one is named "Readout".
  // With placeItems false the items' copies are made but none is placed.
  void BuildSolveIt(const std::string& elements, const std::string& extra = "", bool withMessageView = true,
                    bool placeItems = true) {
    // Bound ahead of Build, so a factory is there when the Items object is created. The items
    // binding further down has to wait, since its pointer is found only after Build.
    services.Bind<Utils::IOrvalisFactory>().FromInstance(static_cast<Utils::IOrvalisFactory&>(factory));
    Build(R"(, {"name": "Items", "template": "prefabs/services/ItemsService.json"})");
    items = Find("Items")->GetComponent<Game::Scene::Spawn::ItemsFacade>();
    // The pause button of the input scheme is the recording one, which is how tests see each
    // "Hide" and "Show".
    inputs.scheme.pauseGameInputView = &pauseButton;
    services.Bind<Game::Player::IPlayer>().FromInstance(static_cast<Game::Player::IPlayer&>(*player));
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        static_cast<Game::Input::IGameInputControllerManager&>(inputs));
    services.Bind<Game::IGameRestarter>().FromInstance(static_cast<Game::IGameRestarter&>(restarter));
    services.Bind<Views::ICanvasRoot>().FromInstance(static_cast<Views::ICanvasRoot&>(canvas));
    services.Bind<Game::IPauseController>().FromInstance(static_cast<Game::IPauseController&>(pause));
    services.Bind<Game::Cutscenes::ICutsceneManager>().FromInstance(static_cast<Game::Cutscenes::ICutsceneManager&>(cutscenes));
    services.Bind<Game::ILocalizationService>().FromInstance(static_cast<Game::ILocalizationService&>(localization));
    services.Bind<Views::ISceneTransitionView>().FromInstance(std::shared_ptr<Views::ISceneTransitionView>(transition));
    services.Bind<Game::Interaction::IPasswordsProvider>().FromInstance(
        static_cast<Game::Interaction::IPasswordsProvider&>(codes));
    services.Bind<Game::Scene::Spawn::IItemsFacade>().FromInstance(static_cast<Game::Scene::Spawn::IItemsFacade&>(*items));
    if (placeItems) {
      items->OnStartGame();  // one fuse is placed, the other copy waits
    } else {
      // Spawning directly, without starting the game, makes the copies and leaves them inactive.
      Engine::GameObject& holder = *Find("Items");
      holder.GetComponent<Game::Scene::Spawn::ItemSpawnService>()->Spawn(
          *holder.GetComponent<Game::Scene::Spawn::ItemSourceService>(), "");
    }
    // Doubled braces are literal braces to fmt; braces inside the two arguments are left alone.
    // The elements land inside the children array and need no leading comma, while extra follows
    // the manager's object and must start with one.
    solveScene = &LoadSceneJson(fmt::format(R"({{"objects": [
      {{"name": "Manager", "components": [{{"type": "CheaterManager"}}], "children": [{}]}}{}]}})",
                                            elements, extra),
                                "Solve");
    {
      Engine::Runtime::ConstructionScope building(runtime);
      screen = &Engine::GameObject::CreateInScene(*solveScene, "HintsScreen").AddComponent<FakeHintsScreen>();
      messages = &Engine::GameObject::CreateInScene(*solveScene, "Message").AddComponent<KeptMessageView>();
    }
    canvas.views = {screen};
    // Without this entry the message view still exists in the scene but is not on the canvas,
    // which is how a test makes a code step fail.
    if (withMessageView) canvas.views.emplace_back(messages);
    if (Engine::GameObject* readout = Get("Readout")) canvas.views.emplace_back(readout->GetComponent<Views::View>());
    manager = Get("Manager")->GetComponent<Data::Progression::Cheat::CheaterManager>();
    Step();
    restarter.StartLevel();
  }

  // Finds a root by its name or a descendant by a path that begins with the root's name, and gives
  // null for anything else. "Manager/First" is looked up as "First" below each root and accepted
  // below Manager alone. It searches the level's own scene, so the Items object is not found here.
  Engine::GameObject* Get(const std::string& path) {
    for (Engine::GameObject* root : solveScene->GetRootGameObjects()) {
      if (root->Name() == path) return root;
      // For a path without a slash, find gives npos and adding one wraps to 0, so the whole name
      // is searched for; the prefix test then rejects a hit, and a child is not returned under its
      // bare name.
      if (Engine::Transform* found = root->transform().Find(path.substr(path.find('/') + 1));
          found && path.rfind(root->Name() + "/", 0) == 0)
        return &found->gameObject();
    }
    return nullptr;
  }
  void Request(const std::string& name) { screen->OnCheat.Raise(name); }
  // The item is known by its interface, so it is cast across to the component to reach its object.
  // With an empty hand the pointer cast yields null, and so does this.
  Engine::GameObject* CarriedObject() {
    auto* item = dynamic_cast<Engine::Component*>(player->ItemsGrabber()->CurrentItem());
    return item ? &item->gameObject() : nullptr;
  }
};

}  // namespace Orvalis::Testing
