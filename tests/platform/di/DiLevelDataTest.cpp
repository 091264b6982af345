// Contexts and installers declared in level data: the manifest's application template, a scene
// context listing its installers by reference, and an installer naming its service template.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/di/InjectionSystem.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SceneContext.h"
#include "platform/level/LevelLoader.h"
#include "platform/reflection/Reflection.h"
#include "platform/di/DiTestSupport.h"
#include "support/TempFolder.h"

namespace Engine::Testing::Di {
namespace {

class DiSpeaker final : public Component, public IAudio {
 public:
  static void Reflect(TypeBuilder<DiSpeaker>&) {}
};

// Sits beside ProjectContext in the application template, so its clock is bound for the
// application and reaches scenes through the parent container.
class DiClockInstaller final : public MonoInstaller {
 public:
  void InstallBindings(DiContainer& container) override { container.Bind<IClock>().To<AppClock>().AsSingle(); }
  static void Reflect(TypeBuilder<DiClockInstaller>&) {}
};

class DiAudioInstaller final : public MonoInstaller {
 public:
  void InstallBindings(DiContainer& container) override {
    // The template comes from level data, so the field must be filled before the installers run;
    // FromComponentInNewPrefab refuses a null one.
    container.Bind<IAudio>().FromComponentInNewPrefab(audioTemplate).AsSingle();
  }
  // The field name is the key used in the scene file, where "prefabs/Audio.json" is turned into a
  // loaded template.
  static void Reflect(TypeBuilder<DiAudioInstaller>& t) { t.Field("audioTemplate", &DiAudioInstaller::audioTemplate); }

 private:
  std::shared_ptr<ObjectTemplate> audioTemplate;
};

class DiListener final : public Component {
 public:
  IAudio* audio = nullptr;
  IClock* clock = nullptr;
  // Audio is resolved before the clock, so when both are unbound the error would name audio.
  void Inject(Resolver& resolver) override {
    audio = &resolver.Resolve<IAudio>();
    clock = &resolver.Resolve<IClock>();
  }
  static void Reflect(TypeBuilder<DiListener>&) {}
};

// Registration ties the type names written in the JSON to these classes.
BRASK_REGISTER_COMPONENT(DiSpeaker);
BRASK_REGISTER_COMPONENT(DiClockInstaller);
BRASK_REGISTER_COMPONENT(DiAudioInstaller);
BRASK_REGISTER_COMPONENT(DiListener);

class DiLevelDataTest : public ::testing::Test {
 public:
  LogCapture log;
  TempFolder folder;
  Runtime runtime;
  // Declared after runtime because it is constructed from it, and for the same reason destroyed
  // before it.
  InjectionSystem injection{runtime};

  // Only files are written here. Nothing is opened until a test calls SetLevel, so a test can
  // still overwrite one of them first.
  DiLevelDataTest() {
    TakeJournal();
    Write("level.json", R"({"name": "Di", "projectContext": "prefabs/App.json",
                                  "scenes": [{"name": "Game", "file": "scenes/Game.json"}]})");
    Write("prefabs/App.json",
                R"({"name": "App", "components": [{"type": "ProjectContext"}, {"type": "DiClockInstaller"}]})");
    Write("prefabs/Audio.json",
                R"({"name": "Audio", "children": [{"name": "Speaker", "components": [{"type": "DiSpeaker"}]}]})");
    // Context refers to the id "audio" before the object carrying it appears, so the reference
    // cannot be settled until the later objects have been read.
    Write("scenes/Game.json", R"({"objects": [
      {"name": "Context", "components": [{"type": "SceneContext", "installers": [{"ref": "audio"}]}]},
      {"name": "Installers", "id": "audio", "components": [{"type": "DiAudioInstaller", "audioTemplate": "prefabs/Audio.json"}]},
      {"name": "Listener", "components": [{"type": "DiListener"}]}
    ]})");
  }
  void Write(std::string_view relative, std::string_view text) const {
    const std::filesystem::path file = folder / relative;
    // An output stream does not create missing folders. The temporary stream closes at the end of
    // its statement, so the text is on disk before the level is opened.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  void TearDown() override {
    runtime.Shutdown();
    TakeJournal();
  }
};

TEST_F(DiLevelDataTest, a_level_declares_its_application_context_scene_context_installers_and_service_templates) {
  // The level goes in before the load, because the scene name and the application template both
  // come from it.
  injection.SetLevel(LevelLoader::Open(folder.Path()));
  runtime.LoadScene("Game");
  runtime.Step();
  // Injection failures are logged rather than thrown out of Step, so a quiet log is checked before
  // the results.
  ASSERT_TRUE(log.Lines().empty()) << log.Text();

  auto* listener = runtime.FindObjectOfType<DiListener>();
  ASSERT_NE(listener, nullptr);
  ASSERT_NE(listener->audio, nullptr);
  auto* speaker = dynamic_cast<DiSpeaker*>(listener->audio);
  ASSERT_NE(speaker, nullptr);
  // The service sits on the child of the copied template, and the copy lives in the scene whose
  // context bound it.
  EXPECT_EQ(speaker->transform().Path(), "Audio/Speaker");
  EXPECT_EQ(speaker->gameObject().GetScene(), runtime.GetSceneByName("Game"));
  // No installer in the scene binds a clock, so this one came from the application context.
  EXPECT_EQ(listener->clock->Source(), "app");

  GameObject& app = *runtime.DontDestroyOnLoadScene().GetRootGameObjects().front();
  EXPECT_EQ(app.Name(), "App");
  EXPECT_EQ(app.GetComponent<ProjectContext>(), &injection.ApplicationContext());
}

TEST_F(DiLevelDataTest, a_missing_application_template_is_reported_and_leaves_an_empty_application_context) {
  // Replaces the manifest alone. The scene file is unchanged, so its audio binding still works and
  // the clock is what the listener lacks.
  Write("level.json", R"({"name": "Di", "projectContext": "prefabs/Missing.json",
                                "scenes": [{"name": "Game", "file": "scenes/Game.json"}]})");
  injection.SetLevel(LevelLoader::Open(folder.Path()));
  runtime.LoadScene("Game");
  runtime.Step();

  EXPECT_TRUE(log.Contains("prefabs/Missing.json")) << log.Text();
  // The message names 'Game', where the lookup began, although the lost installer belonged to the
  // application.
  EXPECT_TRUE(log.Contains("Injecting DiListener on 'Listener': No binding for IClock in context 'Game'")) << log.Text();
  // Without its template the application context still gets an object, under a default name.
  EXPECT_EQ(runtime.DontDestroyOnLoadScene().GetRootGameObjects().front()->Name(), "ProjectContext");
}

}  // namespace
}  // namespace Engine::Testing::Di
