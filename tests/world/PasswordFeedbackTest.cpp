// The material feedbacks of a code on game time, and the numbered checker.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../core/ServiceDoubles.h"
#include "core/checkable_events/CheckableEventsProvider.h"
#include "core/data/Settings.h"
#include "core/services/IGameMessageView.h"
#include "core/utils/TimeAdapter.h"
#include "platform/core/Time.h"
#include "platform/reflection/Reflection.h"
#include "platform/render/mesh/Material.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "support/LevelSceneTest.h"
#include "world/environment/Checker.h"
#include "world/puzzles/PasswordFeedbackMaterials.h"

namespace Orvalis::Testing {

// The one-line message view: it records each text with its colour.
class FeedbackMessageLine final : public Views::View, public Views::IGameMessageView {
 public:
  static void Reflect(Engine::TypeBuilder<FeedbackMessageLine>&) {}
  std::vector<std::string> shown;
  // Starts as opaque white so that the zero alpha and zero red expected later can only come from a
  // recorded message.
  Engine::Color color{1, 1, 1, 1};
  void SetMessage(std::string) override {}
  Engine::Task<> ShowMessage(std::string text, float, int, Engine::CancellationToken, Engine::Color c) override {
    return Record(std::move(text), c);
  }
  Engine::Task<> ShowMessage(std::string text, float, Engine::CancellationToken, Engine::Color c) override {
    return Record(std::move(text), c);
  }
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken, Engine::Color c) override {
    return Record(std::move(text), c);
  }
  // The three forms of ShowMessage end here, dropping durations and tokens. The returned task is
  // already complete, so a feedback that waits for its message is not held up.
  Engine::Task<> Record(std::string text, Engine::Color c) {
    shown.push_back(std::move(text));
    color = c;
    return Engine::Task<>::CompletedTask();
  }
};
BRASK_REGISTER_COMPONENT(FeedbackMessageLine);

namespace {

using Game::Puzzles::RightPasswordFeedbackMaterials;
using Game::Puzzles::WrongPasswordFeedbackMaterials;

// The services are bound to the doubles held here as members, so a test can read or change the
// same objects that the components were given.
struct PasswordFeedbackTest : Engine::Testing::LevelSceneTest {
  Utils::TimeAdapter& clock = Add<Utils::TimeAdapter>();
  FakePauseController pause;
  Data::Settings settings;
  FakeCanvasRoot canvas;
  CheckableEvents::CheckableEventsProvider events;
  Engine::MeshRenderer* lamp = nullptr;
  FeedbackMessageLine* message = nullptr;
  WrongPasswordFeedbackMaterials* wrong = nullptr;
  RightPasswordFeedbackMaterials* right = nullptr;

  // The order matters: material files exist before the level that names them is built, the
  // services are bound before the container is built, and the container is built before the
  // objects are injected.
  PasswordFeedbackTest() {
    for (const char* name : {"Initial", "Neutral", "Right"})
      Write(std::string("materials/") + name + ".json", R"({"type": "Material"})");
    services.Bind<Utils::ITimeAdapter>().FromInstance(clock);
    services.Bind<Game::IPauseController>().FromInstance(pause);
    services.Bind<Data::ISettings>().FromInstance(settings);
    services.Bind<Views::ICanvasRoot>().FromInstance(canvas);
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    {
      // The inner braces make the scope cover both the building and the injection, and close it
      // before the components are looked up and the first frame runs.
      Engine::Runtime::ConstructionScope scope(runtime);
      Build(R"({"objects": [
        {"name": "Lamp", "id": "lamp", "components": [{"type": "MeshRenderer", "sharedMaterials": ["materials/Initial.json"]}]},
        {"name": "Message", "components": [{"type": "CanvasGroup"}, {"type": "FeedbackMessageLine"}]},
        {"name": "Code", "components": [
          {"type": "WrongPasswordFeedbackMaterials", "renderers": [{"ref": "lamp"}], "initialMaterial": "materials/Initial.json",
           "neutralMaterial": "materials/Neutral.json", "wrongText": "Wrong code"},
          {"type": "RightPasswordFeedbackMaterials", "renderers": [{"ref": "lamp"}], "rightMaterial": "materials/Right.json",
           "eventToAchieveName": "Opened"}]}]})");
      services.Build();
      for (Engine::GameObject* root : scene.GetRootGameObjects()) services.InjectGameObject(*root);
    }
    lamp = At("Lamp").GetComponent<Engine::MeshRenderer>();
    message = At("Message").GetComponent<FeedbackMessageLine>();
    wrong = At("Code").GetComponent<WrongPasswordFeedbackMaterials>();
    right = At("Code").GetComponent<RightPasswordFeedbackMaterials>();
    // The view is created by the level, so it can be listed only now, although the canvas itself
    // was bound earlier.
    canvas.views = {Engine::Ref<Views::View>(message)};
    Step();
  }
  // Compares by name, which here matches the material's file name; "none" turns a missing material
  // into a readable failure instead of a null access.
  std::string Material() const { return lamp->SharedMaterial() ? lamp->SharedMaterial()->Name() : "none"; }
};

TEST_F(PasswordFeedbackTest, the_wrong_feedback_blinks_for_two_seconds_of_game_time_then_shows_its_text) {
  Engine::Task<> feedback = wrong->ShowWrongPasswordFeedback({});
  // The material at the middle of each wait, then after the last.
  const std::pair<double, const char*> timeline[] = {
      {0.5, "Initial"}, {0.6, "Initial"}, {0.2, "Neutral"}, {0.2, "Initial"}, {0.2, "Neutral"}};
  // The steps add up to 0.5, 1.1, 1.3, 1.5 and 1.7 s. The lamp must therefore turn neutral between
  // 1.1 and 1.3, turn back before 1.5 and be neutral again by 1.7.
  for (const auto& [seconds, material] : timeline) {
    StepSeconds(seconds);
    EXPECT_EQ(Material(), material);
  }
  // Only 0.3 s of the feedback are left at this point, so the 2 s stepped while paused would
  // finish it if it ran on unscaled time.
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(2.0);  // paused: it stands still
  EXPECT_EQ(Material(), std::string("Neutral"));
  EXPECT_TRUE(message->shown.empty());
  // The time scale is static state, so it is set back to 1 both for the rest of this feedback and
  // for whatever runs later.
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(0.25);
  EXPECT_TRUE(message->shown.empty());  // 1.95 s of game time so far
  // Brings game time to 2.05 s, just past the end. Together with the check at 1.95 s this pins the
  // length to about two seconds.
  StepSeconds(0.1);
  EXPECT_TRUE(feedback.IsCompleted());
  EXPECT_EQ(Material(), "Initial");
  EXPECT_EQ(message->shown, std::vector<std::string>{"Wrong code"});
  EXPECT_EQ(message->color.a, 0.0f);
  EXPECT_EQ(message->color.r, 0.0f);
}

TEST_F(PasswordFeedbackTest, the_right_feedback_changes_the_material_after_a_second_and_achieves_its_event) {
  Engine::Task<> feedback = right->ShowRightPasswordFeedback({});
  // The checks at 0.9 s and 1.1 s enclose the one-second wait. Before it neither the lamp nor the
  // event may have changed; after it both must have.
  StepSeconds(0.9);
  EXPECT_EQ(Material(), "Initial");
  // "Opened" is the eventToAchieveName given in the level data, so the two names have to be kept
  // equal.
  EXPECT_FALSE(events.GetCheckableEvent("Opened")->Achieved());
  StepSeconds(0.2);
  EXPECT_TRUE(feedback.IsCompleted());
  EXPECT_EQ(Material(), "Right");
  EXPECT_TRUE(events.GetCheckableEvent("Opened")->Achieved());
}

TEST_F(PasswordFeedbackTest, a_checker_raises_its_number) {
  // Added in code without any level data, so the checker has its default number, 0.
  Game::Environment::Checker& checker = Add<Game::Environment::Checker>();
  std::vector<int> heard;
  // The handler writes to `heard` by reference; `heard` is declared first and so outlives the
  // subscription.
  Engine::Subscription onCheck = checker.OnCheck.Add([&](std::int32_t id) { heard.push_back(id); });
  checker.Check();
  checker.Check();
  // Two entries show that a repeated check is raised again rather than merged with the first.
  EXPECT_EQ(heard, (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace Orvalis::Testing
