// The three installers composed as a level arranges them: the application context runs MainModule,
// the main scene's context runs UIModule and GameModule. Service templates carry stand-ins that
// write down when they are injected, so the test sees what is made when the containers are built
// and what only on first use, and which instance each component of the scene receives.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/ServiceDoubles.h"
#include "core/data/ISettings.h"
#include "core/services/ILocalizationService.h"
#include "core/services/IPauseController.h"
#include "core/services/ISceneTransitionView.h"
#include "core/views/ICanvasRoot.h"
#include "flow/AudioDoubles.h"
#include "flow/game/GameRestarter.h"
#include "flow/pause/PauseViewController.h"
#include "game/install/UIModule.h"
#include "platform/di/DiContainer.h"
#include "platform/di/InjectionSystem.h"
#include "platform/di/SceneContext.h"
#include "platform/reflection/Reflection.h"
#include "screens/IMainMenu.h"
#include "screens/IPlayMenu.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace Orvalis::Game {
namespace {

using Lines = std::vector<std::string>;

std::vector<std::string> journal;

// Stand-ins have no authored fields.
class Reflected : public Engine::Component {
 public:
  template <class T>
  static void Reflect(Engine::TypeBuilder<T>&) {}
};

// A window that shows and hides at once.
class StandInWindow : public Reflected, public virtual Views::IGameView {
 public:
  void SetHighLight(bool) override {}
  Engine::Task<> Show(Engine::CancellationToken) override { return {}; }
  Engine::Task<> Show(float, Engine::CancellationToken) override { return {}; }
  Engine::Task<> Show(IWindow*, Engine::CancellationToken) override { return {}; }
  Engine::Task<> Hide(Engine::CancellationToken) override { return {}; }
  Engine::Task<> Hide(float, Engine::CancellationToken) override { return {}; }
  // Injection is what counts as being made, and the name written is that of the object from the
  // template. A copy that is never injected leaves no line.
  void Inject(Engine::Resolver&) override { journal.push_back(Name() + " made"); }
};

class StandInMainMenu final : public StandInWindow, public Views::IMainMenu {
 public:
  Views::ISettingsView* SettingsView() const override { return nullptr; }
  Engine::Task<bool> StartGame(Engine::CancellationToken) override { return Engine::Task<bool>::FromResult(false); }
  void CloseGame() override {}
};

// The play menu writes the options that the game sequence reads.
class StandInPlayMenu final : public StandInWindow, public Views::IPlayMenu {
 public:
  // Kept to compare addresses with the settings that the other components received.
  Data::ISettings* settings = nullptr;
  void Inject(Engine::Resolver& resolver) override {
    // The override has to call the base, or the play menu would be missing from the journal.
    StandInWindow::Inject(resolver);
    settings = &resolver.Resolve<Data::ISettings>();
  }
};

class StandInTransitionView final : public StandInWindow, public Views::ISceneTransitionView {
 public:
  Engine::Task<> ShowTitle(std::string, std::string, Engine::CancellationToken) override { return {}; }
  Views::ILifeProgressView* LifeProgressView() const override { return nullptr; }
};

// The view list is empty and the accessors give null, so building the containers must work without
// any of them.
class StandInCanvasRoot final : public Reflected, public Views::ICanvasRoot {
 public:
  const std::vector<Engine::Ref<Views::View>>& GameViews() const override { return views; }
  Engine::RectTransform* CenterPoint() const override { return nullptr; }
  Engine::Image* HoldingInteractionImage() const override { return nullptr; }
  Engine::Image* HudsImage() const override { return nullptr; }
  Engine::Canvas* Canvas() const override { return nullptr; }
  void HideCenterPoint() override {}
  void ShowCenterPoint() override {}
  // This class does not derive from StandInWindow, so it writes its own line in the same form.
  void Inject(Engine::Resolver&) override { journal.push_back(Name() + " made"); }

 private:
  std::vector<Engine::Ref<Views::View>> views;
};

class StandInLocalization final : public Reflected, public ILocalizationService {
 public:
  std::string GetLocalizedText(const std::string& key) override { return key; }
  std::string CurrentLanguage() const override { return "English"; }
  bool ExistsTranslation(const std::string&) const override { return false; }
  void SetLanguage(std::int32_t) override {}
  std::int32_t GetLanguageID(const std::string&) const override { return 0; }
  void Inject(Engine::Resolver&) override { journal.push_back(Name() + " made"); }
};

// A component of the scene that needs the shared services: the game sequence, the player input
// controller, the cutscene manager and the like.
class ServiceUser final : public Reflected {
 public:
  Data::ISettings* settings = nullptr;
  IPauseController* pause = nullptr;
  IGameRestarter* restarter = nullptr;
  // How many restarters were in the scene just before this component asked for one.
  size_t restartersBefore = 0;

  void Inject(Engine::Resolver& resolver) override {
    journal.push_back(Name() + " injected");
    // Must come before the restarter is resolved below, since that call may create the copy being
    // counted.
    restartersBefore = Engine::FindObjectsOfType<GameRestarter>(true).size();
    settings = &resolver.Resolve<Data::ISettings>();
    pause = &resolver.Resolve<IPauseController>();
    restarter = &resolver.Resolve<IGameRestarter>();
  }
};

using StandInAudioProvider = Testing::BasicFakeAudioProvider<Reflected>;
using StandInMusicController = Testing::BasicFakeMusicController<Reflected>;

// The templates written by the fixture name these types, so each must be registered before a level
// is loaded.
BRASK_REGISTER_COMPONENT(StandInMainMenu);
BRASK_REGISTER_COMPONENT(StandInPlayMenu);
BRASK_REGISTER_COMPONENT(StandInTransitionView);
BRASK_REGISTER_COMPONENT(StandInCanvasRoot);
BRASK_REGISTER_COMPONENT(StandInLocalization);
BRASK_REGISTER_COMPONENT(ServiceUser);
// These two are aliases of class templates, so the name used in the templates is given explicitly.
BRASK_REGISTER_COMPONENT_AS(StandInAudioProvider, "StandInAudioProvider");
BRASK_REGISTER_COMPONENT_AS(StandInMusicController, "StandInMusicController");

class CompositionTest : public Engine::Testing::SceneTest {
 public:
  // Holds the level files for the length of one test. As a member it exists before the constructor
  // body writes to it.
  Engine::Testing::TempFolder folder;

  CompositionTest() {
    // Drops the lines left by an earlier test in the same process.
    journal.clear();
    // The level names its application context and its one scene. Both files are written below, and
    // nothing is read until a test loads the level.
    Write("level.json", R"({"name": "Composition", "projectContext": "prefabs/App.json",
                            "scenes": [{"name": "Main", "file": "scenes/Main.json"}]})");
    Write("prefabs/App.json", R"({"name": "App", "components": [{"type": "ProjectContext"},
          {"type": "MainModule", "localizationService": "prefabs/AppLocalization.json"}]})");
    // One prefab for each service, which the installers' fields then refer to by path.
    Template("AppLocalization", "StandInLocalization");
    Template("CanvasRoot", "StandInCanvasRoot");
    Template("MainMenu", "StandInMainMenu");
    Template("PlayMenu", "StandInPlayMenu");
    Template("TransitionView", "StandInTransitionView");
    Template("AudioProvider", "StandInAudioProvider");
    Template("MusicController", "StandInMusicController");
    // The contract's component may sit below the template's root.
    Write("prefabs/GameRestarter.json",
          R"({"name": "GameRestarter", "children": [{"name": "Service", "components": [{"type": "GameRestarter"}]}]})");
    // The three users are listed in the order in which they are to be injected, so Sequence is the
    // first to ask for a service. GameModule gets only three templates; those it lacks are the
    // subject of the missing-template test.
    Write("scenes/Main.json", R"({"objects": [
      {"name": "Context", "components": [{"type": "SceneContext"},
        {"type": "UIModule", "canvasRoot": "prefabs/CanvasRoot.json", "mainMenu": "prefabs/MainMenu.json",
         "playMenu": "prefabs/PlayMenu.json", "transitionView": "prefabs/TransitionView.json"},
        {"type": "GameModule", "audioProvider": "prefabs/AudioProvider.json",
         "musicController": "prefabs/MusicController.json", "gameRestarter": "prefabs/GameRestarter.json"}]},
      {"name": "Sequence", "components": [{"type": "ServiceUser"}]},
      {"name": "Input", "components": [{"type": "ServiceUser"}]},
      {"name": "Cutscenes", "components": [{"type": "ServiceUser"}]}
    ]})");
  }

  void Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = folder / std::string(relative);
    // Creates prefabs and scenes on first use, because an output stream does not make directories.
    // The temporary stream closes the file before the method returns.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  void Template(const std::string& name, const std::string& type) const {
    // The object takes the template's name, which is the name that later appears in the journal.
    Write("prefabs/" + name + ".json", R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"("}]})");
  }

  template <class T>
  T& Only() {
    // Throwing on none or several fails the test with the count, so a duplicate cannot pass
    // unnoticed as the first one found.
    std::vector<T*> all = Engine::FindObjectsOfType<T>(true);
    if (all.size() != 1) throw std::runtime_error("expected one " + std::to_string(all.size()));
    return *all.front();
  }
  ServiceUser& User(const std::string& name) {
    for (ServiceUser* user : Engine::FindObjectsOfType<ServiceUser>(true))
      if (user->Name() == name) return *user;
    throw std::runtime_error("no user " + name);
  }
  // Works only after a level is loaded, and relies on there being a single scene context.
  Engine::DiContainer& SceneContainer() { return *Only<Engine::SceneContext>().Container(); }
};

TEST_F(CompositionTest, eager_instances_are_made_when_their_containers_are_built_before_anyone_asks) {
  LoadLevel(folder.Path());

  // Must stop the test when lines are missing, as the slice below would otherwise run past the end
  // of the journal.
  ASSERT_GE(journal.size(), 6u) << testing::PrintToString(journal);
  // The application's container comes first and then the four interface instances, all before the
  // first component of the scene. The restarter and audio services are not among them, being made
  // on first use.
  EXPECT_EQ(Lines(journal.begin(), journal.begin() + 6),
            (Lines{"AppLocalization made", "CanvasRoot made", "MainMenu made", "PlayMenu made",
                   "TransitionView made", "Sequence injected"}));
  // The application's instance lives in the scene that survives scene changes, while the interface
  // belongs to Main and goes with it.
  EXPECT_EQ(Only<StandInLocalization>().gameObject().GetScene(), &runtime.DontDestroyOnLoadScene());
  EXPECT_EQ(Only<StandInCanvasRoot>().gameObject().GetScene(), runtime.GetSceneByName("Main"));
}

TEST_F(CompositionTest, every_component_of_the_game_sees_one_settings_and_the_game_installers_pause_controller) {
  LoadLevel(folder.Path());
  ServiceUser& sequence = User("Sequence");
  ServiceUser& input = User("Input");
  ServiceUser& cutscenes = User("Cutscenes");

  // Comparing addresses matters: two equal copies of the settings would drift apart once the play
  // menu wrote to its own.
  EXPECT_EQ(Only<StandInPlayMenu>().settings, sequence.settings);
  EXPECT_EQ(input.settings, sequence.settings);
  EXPECT_EQ(cutscenes.settings, sequence.settings);

  // The cast tells the game's controller from the application's, as both are reached through the
  // same interface.
  EXPECT_NE(dynamic_cast<PauseViewController*>(input.pause), nullptr);
  EXPECT_EQ(cutscenes.pause, input.pause);
  EXPECT_EQ(sequence.pause, input.pause);
  // The application installer's own controller only pauses; nobody in the game scene gets it.
  IPauseController& application = injection.ApplicationContainer().Resolve<IPauseController>();
  // The same contract is bound in both containers, and the scene's binding wins for components of
  // the scene. Removing it would quietly give them the application's controller.
  EXPECT_EQ(dynamic_cast<PauseViewController*>(&application), nullptr);
  EXPECT_NE(&application, input.pause);
}

TEST_F(CompositionTest, the_restarter_is_copied_for_its_first_user_and_shared_with_the_next) {
  LoadLevel(folder.Path());
  ServiceUser& first = User("Sequence");
  ServiceUser& second = User("Input");

  // None before the first user asks and one before the second: the copy is made by the first
  // Resolve and then reused.
  EXPECT_EQ(first.restartersBefore, 0u);
  EXPECT_EQ(second.restartersBefore, 1u);
  GameRestarter& restarter = Only<GameRestarter>();
  // The cast gives the interface address of the component, which may differ from the address of
  // the object itself.
  EXPECT_EQ(first.restarter, static_cast<IGameRestarter*>(&restarter));
  EXPECT_EQ(second.restarter, first.restarter);
  // The whole template is copied and the component is found on its child, so the path includes the
  // root.
  EXPECT_EQ(restarter.transform().Path(), "GameRestarter/Service");
}

TEST_F(CompositionTest, a_template_missing_from_the_level_is_reported_by_installer_and_field_and_the_rest_goes_on) {
  LoadLevel(folder.Path());

  EXPECT_TRUE(log.Contains("GameModule: 'player' has no object template")) << log.Text();
  EXPECT_TRUE(log.Contains("GameModule: 'cutsceneManager' has no object template")) << log.Text();
  // Goes through the entire log, so an unrelated message or a higher level also fails the test.
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.text.find("has no object template"), std::string::npos) << line.text;
    EXPECT_EQ(line.level, Engine::LogLevel::Warning) << line.text;  // made on first use: nobody asked yet
  }
  // A missing template leaves its contract unbound instead of bound to something that fails later.
  EXPECT_FALSE(SceneContainer().HasBinding<Player::IPlayer>());
  // Cutscenes is the last user in the scene, so a resolved restarter there shows that injection
  // went on to the end.
  EXPECT_NE(User("Cutscenes").restarter, nullptr);
}

TEST_F(CompositionTest, rebind_replaces_the_four_interface_instances_with_fresh_copies) {
  // Created outside any scene, so it never installed anything. Rebind must then log a message and
  // return without touching a container.
  UIModule unattached;
  unattached.Rebind();
  EXPECT_TRUE(log.Contains("UIModule: Rebind before the installer has installed its bindings")) << log.Text();

  LoadLevel(folder.Path());
  // Kept to show that the container answers with another instance after the rebind.
  Views::ICanvasRoot* before = &SceneContainer().Resolve<Views::ICanvasRoot>();
  // Removes the lines from loading, so that only what Rebind makes is compared.
  journal.clear();

  Only<UIModule>().Rebind();
  // The order is that of the first installation, and no other service is made again.
  EXPECT_EQ(journal, (Lines{"CanvasRoot made", "MainMenu made", "PlayMenu made", "TransitionView made"}));
  EXPECT_NE(&SceneContainer().Resolve<Views::ICanvasRoot>(), before);
  // Right after the rebind the old canvas root is still found beside the new one, so code that
  // searches the scene instead of asking the container can meet either.
  EXPECT_EQ(Engine::FindObjectsOfType<StandInCanvasRoot>(true).size(), 2u);
}

}  // namespace
}  // namespace Orvalis::Game
