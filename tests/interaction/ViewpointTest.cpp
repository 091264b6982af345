// The camera-view interactable on the demo's real player: the view it narrows and limits, the
// telescope overlay it waits on, and everything it gives back, whichever way the viewing ends.
#include <string>

#include <gtest/gtest.h>

#include "core/checkable_events/CheckableEventsProvider.h"
#include "input/overlays/GameInputTelescopeView.h"
#include "interaction/items/Grabbable.h"
#include "interaction/kinds/InteractableChangeCamera.h"
#include "platform/async/CancellationToken.h"
#include "platform/render/Camera.h"
#include "platform/render/lighting/RenderSettings.h"
#include "player/IItemsGrabber.h"
#include "player/PlayerScene.h"
#include "player/camera/CameraParameters.h"
#include "player/followers/FollowTransformSmooth.h"

namespace Orvalis::Testing {
namespace {

using Game::Interaction::InteractableChangeCamera;

// Adds a viewpoint, its telescope overlay and a cup to the player's scene. A test builds it with
// optional extra JSON fields, starts Interact, lets frames run and ends the viewing by leaving,
// cancelling or ending the game. It then checks that the camera and the fog are as they should be.
struct ViewpointTest : PlayerScene {
  CheckableEvents::CheckableEventsProvider events;
  FakeGameInputControllerManager inputs;
  FakePauseController pause;
  FakeGameRestarter restarter;
  Engine::Scene* viewpointScene = nullptr;
  InteractableChangeCamera* viewpoint = nullptr;
  Game::Input::GameInputTelescopeView* overlay = nullptr;

  // The text is spliced in right after the cameraPosition value, so extra fields must begin with a
  // comma, as in the callers below.
  void BuildViewpoint(const std::string& fields = "") {
    // Build comes first because the next line dereferences the player. The bindings then precede
    // the scene load, so the viewpoint's components can be given them.
    Build();
    services.Bind<Game::Player::IPlayer>().FromInstance(static_cast<Game::Player::IPlayer&>(*player));
    services.Bind<CheckableEvents::ICheckableEventsProvider>().FromInstance(events);
    services.Bind<Game::IPauseController>().FromInstance(static_cast<Game::IPauseController&>(pause));
    services.Bind<Game::IGameRestarter>().FromInstance(static_cast<Game::IGameRestarter&>(restarter));
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        static_cast<Game::Input::IGameInputControllerManager&>(inputs));
    viewpointScene = &LoadSceneJson(R"({"objects": [
      {"name": "Telescope", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameInputTelescopeView"}]},
      {"name": "Eyepiece", "position": [3, 1.5, 2]},
      {"name": "Viewpoint", "position": [3, 1, 3], "components": [{"type": "BoxCollider"},
         {"type": "CameraParameters", "limitX": true, "minX": 20, "maxX": 60, "limitY": true, "minY": -10, "maxY": 10},
         {"type": "InteractableChangeCamera", "camLimits": {"path": "Viewpoint"}, "cameraPosition": {"path": "Eyepiece"})" +
                                        fields + R"(}]},
      {"name": "Cup", "position": [1, 1, 1], "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "Grabbable"}]}]})",
                                    "Viewpoint");
    Step();
    viewpoint = Get("Viewpoint")->GetComponent<InteractableChangeCamera>();
    overlay = Get("Telescope")->GetComponent<Game::Input::GameInputTelescopeView>();
    // The interaction finds its overlay through this list; a test that clears it gets a viewpoint
    // with no telescope.
    inputs.overlays.push_back(overlay);
    // Fog is switched on so that its removal and its return can both be observed. The setting is
    // static and outlives the fixture, which is why TearDown switches it off again.
    Engine::RenderSettings::SetFog(true);
  }
  void TearDown() override {
    Engine::RenderSettings::SetFog(false);
    PlayerScene::TearDown();
  }
  Engine::GameObject* Get(const std::string& name) {
    // Just the root objects are searched, which is enough because this scene has no children. An
    // unknown name gives null, and callers use the result without checking it.
    for (Engine::GameObject* root : viewpointScene->GetRootGameObjects())
      if (root->Name() == name) return root;
    return nullptr;
  }
  float Fov() { return Camera().Camera()->FieldOfView(); }
  Game::Player::CameraParameters* Limits() { return Get("Viewpoint")->GetComponent<Game::Player::CameraParameters>(); }
};

TEST_F(ViewpointTest, looking_drops_the_item_narrows_and_limits_the_view_and_leaving_gives_it_all_back) {
  BuildViewpoint();
  Game::Player::IItemsGrabber& hands = *player->ItemsGrabber();
  hands.GrabItem(Get("Cup")->GetComponent<Game::Interaction::Grabbable>(), {}).Forget();
  StepSeconds(1.0);
  // The grab runs over several frames. If it had not finished, the later check that the hands are
  // empty would prove nothing.
  ASSERT_TRUE(hands.CarryingItem());
  // 75 is neither the viewing value of 20 nor the 60 expected at the end, so the test can tell a
  // fixed value on leaving from a restored one.
  Camera().Camera()->SetFieldOfView(75.0f);

  Engine::Task<bool> looking = viewpoint->Interact({});
  StepSeconds(1.0);
  EXPECT_FALSE(hands.CarryingItem());
  EXPECT_FLOAT_EQ(Fov(), 20.0f);
  EXPECT_EQ(Rig().CurrentLimits(), Limits());
  EXPECT_FLOAT_EQ(Camera().CameraFarClipPlane(), Camera().DefaultFarClipPlane());
  EXPECT_TRUE(overlay->Visible());
  EXPECT_FALSE(looking.IsCompleted());

  overlay->Leave();
  // No frame is stepped after Leave, so the task, the field of view and the limits must be settled
  // within that call. The overlay is given half a second, since it hides over time.
  ASSERT_TRUE(looking.IsCompleted());
  EXPECT_TRUE(looking.Result());
  EXPECT_FLOAT_EQ(Fov(), 60.0f);  // whatever it was before
  EXPECT_NE(Rig().CurrentLimits(), Limits());
  StepSeconds(0.5);
  EXPECT_FALSE(overlay->Visible());
}

TEST_F(ViewpointTest, the_camera_glides_to_the_eyepiece_and_is_released_on_leave) {
  BuildViewpoint(R"(, "changeCameraPosition": true)");
  viewpoint->Interact({}).Forget();
  StepSeconds(0.3);
  Game::Environment::FollowTransformSmooth* follower = Rig().FollowSmooth();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->CurrentTransformToFollow(), &Get("Eyepiece")->transform());
  overlay->Leave();
  // The follower must let go of the eyepiece at once, otherwise it would keep pulling the camera
  // there after the viewing has ended.
  EXPECT_NE(follower->CurrentTransformToFollow(), &Get("Eyepiece")->transform());
}

// Both cases run with removeFog set. With the darker option on the fog is gone while viewing; with
// it off the fog stays, so the JSON field alone is not enough.
struct FogCase {
  bool darker;
  bool fogWhileViewing;
};
class ViewpointFogTest : public ViewpointTest, public testing::WithParamInterface<FogCase> {};

TEST_P(ViewpointFogTest, the_fog_is_removed_only_in_the_darker_option_and_comes_back_after) {
  BuildViewpoint(R"(, "removeFog": true)");
  // The option is chosen before Interact, so it is already in force when the viewing starts.
  settings->SetDarker(GetParam().darker);
  viewpoint->Interact({}).Forget();
  StepSeconds(0.5);
  EXPECT_EQ(Engine::RenderSettings::Fog(), GetParam().fogWhileViewing);
  overlay->Leave();
  EXPECT_TRUE(Engine::RenderSettings::Fog());
}
INSTANTIATE_TEST_SUITE_P(Options, ViewpointFogTest, testing::Values(FogCase{true, false}, FogCase{false, true}));

TEST_F(ViewpointTest, a_life_ending_while_viewing_gives_everything_back_and_hides_the_overlay) {
  BuildViewpoint(R"(, "removeFog": true)");
  settings->SetDarker(true);
  Engine::CancellationTokenSource life;
  Engine::Task<bool> looking = viewpoint->Interact(life.Token());
  StepSeconds(0.5);
  ASSERT_TRUE(overlay->Visible());
  // Cancelling must do the same work as leaving. The task completes within this call, and the
  // view, limits and fog are back before another frame runs.
  life.Cancel();
  ASSERT_TRUE(looking.IsCompleted());
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
  EXPECT_NE(Rig().CurrentLimits(), Limits());
  EXPECT_TRUE(Engine::RenderSettings::Fog());
  StepSeconds(0.5);
  EXPECT_FALSE(overlay->Visible());
  EXPECT_FALSE(viewpoint->Viewing());
}

TEST_F(ViewpointTest, the_end_of_the_game_while_viewing_gives_everything_back) {
  BuildViewpoint();
  // The token is empty and nobody leaves the overlay, so the end of the game is what completes
  // this task.
  Engine::Task<bool> looking = viewpoint->Interact({});
  StepSeconds(0.5);
  ASSERT_TRUE(overlay->Visible());
  restarter.EndGame();
  ASSERT_TRUE(looking.IsCompleted());
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
  EXPECT_NE(Rig().CurrentLimits(), Limits());
  StepSeconds(0.5);
  EXPECT_FALSE(overlay->Visible());
}

TEST_F(ViewpointTest, a_life_ending_during_the_glide_still_restores_and_a_second_request_is_refused) {
  BuildViewpoint(R"(, "changeCameraPosition": true)");
  Engine::Task<bool> looking = viewpoint->Interact({});
  Step();
  // The first viewing is one frame old and still gliding. The second request completes immediately
  // with a log message and does not disturb the first, which ends normally after Leave.
  Engine::Task<bool> again = viewpoint->Interact({});
  ASSERT_TRUE(again.IsCompleted());
  EXPECT_NE(log.Text().find("already viewing"), std::string::npos);
  overlay->Leave();
  StepSeconds(0.5);
  ASSERT_TRUE(looking.IsCompleted());

  Engine::CancellationTokenSource life;
  // Starting again on the same viewpoint also shows that the first viewing cleared its state;
  // otherwise this request would be refused as well.
  Engine::Task<bool> second = viewpoint->Interact(life.Token());
  Step();  // still gliding to the eyepiece
  life.Cancel();
  // A cancellation during the glide is given half a second to finish, unlike one during the
  // viewing itself, which is checked at once.
  StepSeconds(0.5);
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
  EXPECT_NE(Rig().CurrentLimits(), Limits());
  EXPECT_FALSE(overlay->Visible());
  EXPECT_FALSE(viewpoint->Viewing());
}

TEST_F(ViewpointTest, without_a_telescope_overlay_the_interaction_does_nothing_and_answers_true) {
  BuildViewpoint();
  // Cleared after the build, so everything except the overlay is in place. The task then completes
  // without a frame, answers true and leaves the field of view at 60 instead of narrowing it to
  // 20.
  inputs.overlays.clear();
  Engine::Task<bool> looking = viewpoint->Interact({});
  ASSERT_TRUE(looking.IsCompleted());
  EXPECT_TRUE(looking.Result());
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
}

}  // namespace
}  // namespace Orvalis::Testing
