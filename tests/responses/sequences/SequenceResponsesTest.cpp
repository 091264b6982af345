// Sequence responses: a cutscene framed by the scene transition, a level sequence in the running game.
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "flow/SequenceDoubles.h"
#include "flow/game/IGame.h"
#include "flow/minigames/MiniGame.h"
#include "player/animations/IPlayAnimation.h"
#include "player/camera/PlayerCameraStub.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/level/LevelLoader.h"
#include "platform/physics/BoxCollider.h"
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
  // Not owned, and used without a check: the fixture has to set it before the first fade is asked
  // for.
  std::vector<std::string>* journal = nullptr;
  void SetHighLight(bool) override {}
  Engine::Task<> Show(Engine::CancellationToken) override { return Write("cover"); }
  // The seconds are part of the entry, so a fade of 0.35 seconds reads "cover 0.35" and one of a
  // whole second reads "uncover 1". The forms without seconds write the bare word, which shows in
  // the journal which overload was called.
  Engine::Task<> Show(float seconds, Engine::CancellationToken) override { return Write(fmt::format("cover {}", seconds)); }
  Engine::Task<> Show(Views::IWindow*, Engine::CancellationToken) override { return Write("cover"); }
  Engine::Task<> Hide(Engine::CancellationToken) override { return Write("uncover"); }
  Engine::Task<> Hide(float seconds, Engine::CancellationToken) override { return Write(fmt::format("uncover {}", seconds)); }
  Engine::Task<> ShowTitle(std::string, std::string, Engine::CancellationToken) override { return {}; }
  Views::ILifeProgressView* LifeProgressView() const override { return nullptr; }

 private:
  // A fade is over as soon as it is written, so a test can follow the order of a whole sequence
  // without stepping through its fades.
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
  // Each play gets a fresh completion source, since the one before may already have been
  // completed. The test must therefore set the result after the play has begun; set earlier, it
  // would land on the source that is replaced here. The entry lists name, fade out, keep and show
  // game in that order.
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
  // Points at the camera the fixture creates, so the response under test finds and switches a real
  // object of the scene.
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
    // Both doubles write into the same list. That is what makes the order between fades and
    // cutscene calls visible, which two separate lists could not show.
    transition.journal = cutscenes.journal = &journal;
    intro.name = "Intro";
    cutscenes.list.push_back(&intro);
    eye.camera = &camera;
    player.camera = &eye;
    services.Bind<Views::ISceneTransitionView>().FromInstance(transition);
    services.Bind<Game::Cutscenes::ICutsceneManager>().FromInstance(cutscenes);
  }
  // The fields are pasted inside the response's own JSON object, right after the last field there.
  // A text that is not empty must therefore begin with a comma, as in ', "doTransition": false'.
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
  // The cutscene is still running here, so the screen has been covered, the play begun and the
  // screen uncovered without waiting for its end. The values in the play entry are no fade out,
  // not kept and game shown.
  EXPECT_EQ(journal, (std::vector<std::string>{"cover 0.35", "play Intro 0 false true", "uncover 1"}));
  EXPECT_FALSE(Find("Guard").ActiveSelf());
  EXPECT_FALSE(camera.gameObject().ActiveSelf());
  // The first use is still waiting for the cutscene, so a second one is refused and adds nothing
  // to the journal.
  EXPECT_FALSE(Use("Tv"));
  // Completing the task resumes the response on the spot, so the closing fades are in the journal
  // without a step. With no end fade set, the cover takes 0 seconds.
  cutscenes.end.SetResult();
  EXPECT_EQ(journal, (std::vector<std::string>{"cover 0.35", "play Intro 0 false true", "uncover 1", "cover 0", "uncover 1"}));
  EXPECT_TRUE(camera.gameObject().ActiveSelf());
  EXPECT_TRUE(Find("Note").ActiveSelf());
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Tv").RespondingToInteraction());
}

TEST_F(SequenceTest, with_an_end_fade_the_screen_covers_over_the_time_left_and_a_kept_cutscene_stops_after) {
  Place(R"(, "endFadeOutTime": 2, "keepCutsceneActive": true, "hideGameCamera": false)");
  Use("Tv");
  // The time left is set before the end is released, so it is there when the response resumes and
  // chooses the length of its cover.
  intro.leftTime = 2.0f;
  cutscenes.end.SetResult();
  // The kept cutscene is stopped between "cover 2" and the last "uncover 1", while the screen is
  // covered, so its removal is not seen. In the default case there is no stop entry, because the
  // cutscene was not asked to stay.
  EXPECT_EQ(journal, (std::vector<std::string>{"cover 0.35", "play Intro 2 true true", "uncover 1", "cover 2", "stop Intro", "uncover 1"}));
  EXPECT_TRUE(camera.gameObject().ActiveSelf());
}

TEST_F(SequenceTest, without_the_transition_there_are_no_fades) {
  Place(R"(, "doTransition": false)");
  Use("Tv");
  cutscenes.end.SetResult();
  // A single entry also shows that the play itself gets the same values as with the transition;
  // leaving out the fades changes nothing else in the call.
  EXPECT_EQ(journal, std::vector<std::string>{"play Intro 0 false true"});
}

TEST_F(SequenceTest, a_level_sequence_achieves_its_event_after_its_duration_in_game_time_and_switches_off) {
  // The loader is replaced before the scene is loaded, since the path of the playable asset is
  // relative to this folder.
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
  // Ten seconds pass while game time stands still, far more than the sequence lasts. A wait in
  // real time would have achieved the event here.
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(10.0);
  Engine::Time::SetTimeScale(1.0f);
  // Game time since the use is 1.0 + 2.9 = 3.9 seconds, just short of the end. The 0.2 seconds
  // that follow bring it to 4.1, and the event is achieved.
  StepSeconds(2.9);
  EXPECT_FALSE(Achieved("ShowOver"));
  StepSeconds(0.2);
  EXPECT_TRUE(Achieved("ShowOver"));
  EXPECT_FALSE(Find("Show").ActiveSelf());
}

// A scripted animation that plays until the test ends it, noting what it sees when it starts.
class Scripted final : public Engine::Component, public Game::Player::IPlayAnimation {
 public:
  static void Reflect(Engine::TypeBuilder<Scripted>&) {}
  Engine::TaskCompletionSource<> end;
  std::vector<std::string> seenAtStart;
  // Set by the test before the animation is used, because Play calls it without checking that it
  // holds anything.
  std::function<std::string()> look;
  // The surroundings are noted first, so the entry shows what had been switched off before the
  // animation began. The task then stays open until the test completes it or the token is
  // cancelled, in which case the callback ends it as cancelled instead of leaving the response
  // waiting.
  Engine::Task<> Play(Engine::CancellationToken token) override {
    seenAtStart.push_back(look());
    stop = token.Register([this] { end.TrySetCanceled(); });
    return end.Task();
  }
  Engine::Task<> EndAnimation(Engine::CancellationToken) override { return {}; }
  Engine::Task<> PreparePlayerForAnimation(Engine::CancellationToken) override { return {}; }
  Engine::Transform* Transform() const override { return &transform(); }
  glm::vec3 AnimationEndPosition() const override { return {}; }
  glm::vec3 AnimationEndRotation() const override { return {}; }

 private:
  Engine::CancellationTokenRegistration stop;
};
BRASK_REGISTER_COMPONENT(Scripted);

struct CameraAnimationTest : ResponseSceneTest {
  Scripted* dummy = nullptr;
  void Place() {
    // Idle has the same response but no animation set, to show that it does not stay busy with
    // nothing to play. Hatch carries disableOnInteract, so a use switches it off by itself as
    // well.
    LoadSceneJson(R"({"objects": [{"name": "Dummy", "id": "dummy", "components": [{"type": "Scripted"}]},
        {"name": "Rail", "id": "rail", "components": [{"type": "BoxCollider"}]},
        {"name": "Hatch", "components": [{"type": "BoxCollider"}, {"type": "Interactable", "disableOnInteract": true},
           {"type": "AnimateCameraOnInteract", "animationDummy": {"ref": "dummy"}, "collidersToAvoid": [{"ref": "rail"}]}]},
        {"name": "Idle", "components": [{"type": "Interactable"}, {"type": "AnimateCameraOnInteract"}]}]})");
    Step();
    dummy = &On<Scripted>("Dummy");
    // The lookups run when the animation starts, not here, so they report the state at that
    // moment. Both objects are found by name each time.
    dummy->look = [this] {
      return fmt::format("rail {} hatch {}", On<Engine::BoxCollider>("Rail").Enabled(),
                         On<Game::Interaction::Interactable>("Hatch").Enabled());
    };
  }
};

TEST_F(CameraAnimationTest, the_colliders_and_the_interactable_are_off_while_it_plays_and_both_on_after_even_if_off_before) {
  Place();
  Use("Hatch");
  // The entry was written as Play began, which proves the order: the collider and the interactable
  // were off before the animation ran, not merely at some point during it.
  EXPECT_EQ(dummy->seenAtStart, std::vector<std::string>{"rail false hatch false"});
  EXPECT_TRUE(On<Game::Interaction::Interactable>("Hatch").RespondingToInteraction());
  dummy->end.SetResult();
  EXPECT_TRUE(On<Engine::BoxCollider>("Rail").Enabled());
  // Hatch is set to be disabled by its use, yet it ends enabled: the response switches it on at
  // the end regardless of that setting.
  EXPECT_TRUE(On<Game::Interaction::Interactable>("Hatch").Enabled());
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Hatch").RespondingToInteraction());
  Use("Idle");
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Idle").RespondingToInteraction());
}

TEST_F(CameraAnimationTest, an_animation_cut_short_by_the_end_of_the_life_still_switches_everything_back_on) {
  Place();
  Engine::CancellationTokenSource life;
  // The interactable is called directly so that the test can hand in a token of its own. The task
  // is let go, since it stays open until the token is cancelled.
  On<Game::Interaction::Interactable>("Hatch").Interact(life.Token()).Forget();
  // The animation's result is never set in this test, so the cancelled token is what ends the
  // wait. The step that follows gives the response time to unwind and restore what it had switched
  // off.
  life.Cancel();
  Step();
  EXPECT_TRUE(On<Engine::BoxCollider>("Rail").Enabled());
  EXPECT_TRUE(On<Game::Interaction::Interactable>("Hatch").Enabled());
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Hatch").RespondingToInteraction());
}

// A sequence that runs until the test answers it, counting its plays: a tutorial, or a
// minigame's own sequence.
struct Answered {
  // A virtual destructor makes the type polymorphic. The test can then ask an object for Answered
  // without knowing whether a tutorial or a minigame carries it.
  virtual ~Answered() = default;
  Engine::TaskCompletionSource<bool> answer;
  int plays = 0;
};

class Lesson final : public Engine::Component, public Game::IGame, public Answered {
 public:
  static void Reflect(Engine::TypeBuilder<Lesson>&) {}
  // The count goes up before the open task is handed out, so a test can see that the sequence was
  // started while it is still unanswered.
  Engine::Task<bool> PlayGameSequence(Engine::CancellationToken) override {
    ++plays;
    return answer.Task();
  }
};
BRASK_REGISTER_COMPONENT(Lesson);

class Riddle final : public Game::MiniGame, public Answered {
 public:
  static void Reflect(Engine::TypeBuilder<Riddle>&) {}

 protected:
  // Only the sequence hook is replaced here. The response plays the minigame through its base
  // class, so what MiniGame does around the hook is exercised too.
  Engine::Task<bool> PlayMinigameSequence(Engine::CancellationToken) override {
    ++plays;
    return answer.Task();
  }
};
BRASK_REGISTER_COMPONENT(Riddle);

// The response, its field naming the sequence, and the sequence's type.
struct HeldCase {
  const char* response;
  // The two responses name their sequence in different fields, so the field is part of the case
  // and not fixed in the scene text.
  const char* field;
  const char* sequence;
};
class HeldSequenceTest : public ResponseSceneTest, public testing::WithParamInterface<HeldCase> {};

TEST_P(HeldSequenceTest, the_sequence_holds_its_object_until_it_ends_whatever_it_answers_and_none_holds_nothing) {
  const HeldCase& c = GetParam();
  // The text goes through fmt, so braces that belong to the JSON are doubled and single ones are
  // places to fill. {0} is the response and is used for both Poster and Blank, {1} its field, {2}
  // the type of the sequence. Blank leaves the field out.
  LoadSceneJson(fmt::format(R"({{"objects": [{{"name": "Sequence", "id": "sequence", "components": [{{"type": "{2}"}}]}},
      {{"name": "Poster", "components": [{{"type": "Interactable"}}, {{"type": "{0}", "{1}": {{"ref": "sequence"}}}}]}},
      {{"name": "Blank", "components": [{{"type": "Interactable"}}, {{"type": "{0}"}}]}}]}})",
                            c.response, c.field, c.sequence));
  Step();
  Use("Poster");
  Use("Blank");
  // Poster is held by the unanswered sequence, so the second use is refused. Blank was used just
  // as well but has no sequence to wait for and is free again at once.
  EXPECT_FALSE(Use("Poster"));
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Blank").RespondingToInteraction());
  // False is the unfavourable answer, and it must release the object too: the response waits for
  // the end of the sequence, whatever the result.
  On<Answered>("Sequence").answer.SetResult(false);
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Poster").RespondingToInteraction());
  // The refused use did not reach the sequence a second time, and Blank did not start it either.
  EXPECT_EQ(On<Answered>("Sequence").plays, 1);
}

// The scene and the checks are the same for both rows, so a further response that holds its object
// for a sequence can be covered by another row, provided its sequence type also derives from
// Answered.
INSTANTIATE_TEST_SUITE_P(Sequences, HeldSequenceTest,
                         testing::Values(HeldCase{"PlayControlsTutorialOnInteract", "controlsTutorial", "Lesson"},
                                         HeldCase{"PlayMiniGameOnInteract", "miniGame", "Riddle"}));
}  // namespace
}  // namespace Orvalis::Testing
