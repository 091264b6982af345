// Sequence responses: a cutscene framed by the scene transition, a level sequence in the running game.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "flow/SequenceDoubles.h"
#include "player/camera/PlayerCameraStub.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/level/LevelLoader.h"
#include "platform/render/Camera.h"
#include "platform/sequencer/PlayableDirector.h"
#include "responses/ResponseSceneTest.h"
#include "core/services/ISceneTransitionView.h"
#include "core/services/ICutsceneManager.h"

namespace Orvalis::Testing {
namespace {

// The transition, writing each fade with its seconds into the shared journal.
class Transition final : public Views::ISceneTransitionView {
 public:
  std::vector<std::string>* journal = nullptr;
  void SetHighLight(bool) override {}
  Engine::Task<> Show(Engine::CancellationToken) override { return Write("cover"); }
  Engine::Task<> Show(float seconds, Engine::CancellationToken) override { return Write(fmt::format("cover {}", seconds)); }
  Engine::Task<> Show(Views::IWindow*, Engine::CancellationToken) override { return Write("cover"); }
  Engine::Task<> Hide(Engine::CancellationToken) override { return Write("uncover"); }
  Engine::Task<> Hide(float seconds, Engine::CancellationToken) override { return Write(fmt::format("uncover {}", seconds)); }
  Engine::Task<> ShowTitle(std::string, std::string, Engine::CancellationToken) override { return {}; }
  Views::ILifeProgressView* LifeProgressView() const override { return nullptr; }

 private:
  Engine::Task<> Write(std::string line) {
    journal->push_back(std::move(line));
    return {};
  }
};

// Plays a cutscene until the test ends it.
class CutsceneLine final : public Game::Cutscenes::ICutsceneManager {
 public:
  std::vector<std::string>* journal = nullptr;
  std::vector<Game::Cutscenes::ICutscene*> list;
  Engine::TaskCompletionSource<> end;
  std::string last;
  const std::vector<Game::Cutscenes::ICutscene*>& Cutscenes() const override { return list; }
  Engine::Task<> PlayCutscene(std::string name, float fadeOut, bool keep, bool showGame, Engine::CancellationToken) override {
    journal->push_back(fmt::format("play {} {} {} {}", name, fadeOut, keep, showGame));
    last = name;
    end = {};
    return end.Task();
  }
  bool IsPlaying() const override { return false; }
  void StopCutscene(const std::string& name) override { journal->push_back("stop " + name); }
  void StopCutscenes() override {}
  const std::string& LastCutscenePlayedName() const override { return last; }
};

class Eye final : public PlayerCameraStub {
 public:
  Engine::Camera* camera = nullptr;
  Engine::Camera* Camera() const override { return camera; }
};

struct SequenceTest : ResponseSceneTest {
  std::vector<std::string> journal;
  Transition transition;
  CutsceneLine cutscenes;
  FakeCutscene intro;
  Eye eye;
  Engine::Camera& camera = Create("GameCamera").AddComponent<Engine::Camera>();
  SequenceTest() {
    transition.journal = cutscenes.journal = &journal;
    intro.name = "Intro";
    cutscenes.list.push_back(&intro);
    eye.camera = &camera;
    player.camera = &eye;
    services.Bind<Views::ISceneTransitionView>().FromInstance(transition);
    services.Bind<Game::Cutscenes::ICutsceneManager>().FromInstance(cutscenes);
  }
  void Place(const std::string& fields) {
    LoadSceneJson(R"({"objects": [{"name": "Guard", "id": "guard"}, {"name": "Note", "id": "note", "active": false},
        {"name": "Tv", "components": [{"type": "Interactable"}, {"type": "PlayCutsceneOnInteract", "cutsceneName": "Intro",
           "objectsToDisableOnStartCutscene": [{"ref": "guard"}], "objectsToActiveOnEndCutscene": [{"ref": "note"}])" +
                  fields + "}]}]}");
    Step();
  }
};

TEST_F(SequenceTest, the_default_cutscene_is_framed_by_the_transition_and_the_game_camera_is_back_before_the_last_fade) {
  Place("");
  Use("Tv");
  EXPECT_EQ(journal, (std::vector<std::string>{"cover 0.35", "play Intro 0 false true", "uncover 1"}));
  EXPECT_FALSE(Find("Guard").ActiveSelf());
  EXPECT_FALSE(camera.gameObject().ActiveSelf());
  EXPECT_FALSE(Use("Tv"));
  cutscenes.end.SetResult();
  EXPECT_EQ(journal, (std::vector<std::string>{"cover 0.35", "play Intro 0 false true", "uncover 1", "cover 0", "uncover 1"}));
  EXPECT_TRUE(camera.gameObject().ActiveSelf());
  EXPECT_TRUE(Find("Note").ActiveSelf());
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Tv").RespondingToInteraction());
}

TEST_F(SequenceTest, with_an_end_fade_the_screen_covers_over_the_time_left_and_a_kept_cutscene_stops_after) {
  Place(R"(, "endFadeOutTime": 2, "keepCutsceneActive": true, "hideGameCamera": false)");
  Use("Tv");
  intro.leftTime = 2.0f;
  cutscenes.end.SetResult();
  EXPECT_EQ(journal, (std::vector<std::string>{"cover 0.35", "play Intro 2 true true", "uncover 1", "cover 2", "stop Intro", "uncover 1"}));
  EXPECT_TRUE(camera.gameObject().ActiveSelf());
}

TEST_F(SequenceTest, without_the_transition_there_are_no_fades) {
  Place(R"(, "doTransition": false)");
  Use("Tv");
  cutscenes.end.SetResult();
  EXPECT_EQ(journal, std::vector<std::string>{"play Intro 0 false true"});
}

TEST_F(SequenceTest, a_level_sequence_achieves_its_event_after_its_duration_in_game_time_and_switches_off) {
  loader = Engine::LevelLoader::Open(std::string(BRASK_SOURCE_DIR) + "/tests/fixtures/responses");
  LoadSceneJson(R"({"objects": [{"name": "Show", "id": "show", "active": false, "components": [{"type": "PlayableDirector", "playOnAwake": false,
         "playableAsset": "sequences/Show.json"}]},
      {"name": "Lever", "components": [{"type": "Interactable"}, {"type": "PlayPlayableOnInteract", "cutsceneAnimation": {"ref": "show"},
         "eventToAchieveOnFinishPlayable": "ShowOver", "disableCutSceneOnFinish": true}]}]})");
  Step();
  Use("Lever");
  EXPECT_TRUE(Find("Show").ActiveSelf());
  EXPECT_EQ(On<Engine::PlayableDirector>("Show").state(), Engine::PlayState::Playing);
  StepSeconds(1.0);
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(10.0);
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(2.9);
  EXPECT_FALSE(Achieved("ShowOver"));
  StepSeconds(0.2);
  EXPECT_TRUE(Achieved("ShowOver"));
  EXPECT_FALSE(Find("Show").ActiveSelf());
}

}  // namespace
}  // namespace Orvalis::Testing
