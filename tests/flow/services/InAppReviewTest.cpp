/*
 * Drives a review relay that passes Initialize and Show on to a listening store component, against
 * a simulated store that counts requests, launches and dialogs. A test loads the component with
 * Store(), obtains the review information through Initialize, and then spends it with Show. Since
 * the store answers some frames later, the tests must step the runtime between a call and its
 * result.
 */
#include <memory>

#include <gtest/gtest.h>

#include "flow/services/review/GPInAppReview.h"
#include "flow/services/review/InAppReviewManager.h"
#include "flow/services/review/ItunesInAppReview.h"
#include "platform/review/ReviewSystem.h"
#include "platform/review/StoreReview.h"
#include "platform/sequencer/SignalReactions.h"
#include "support/SceneTest.h"

namespace Orvalis::Testing {
namespace {

using Rate::GPInAppReview;
using Rate::IInAppReviewManager;
using Rate::InAppReviewManager;

// The relay bound as the game installer binds it, a simulated store answering after 2 frames, and
// the store component when a test builds it.
struct InAppReviewTest : Engine::Testing::SceneTest {
  Engine::StoreReview store;
  Engine::StoreReview::Scope storeScope{store};
  Engine::ReviewSystem reviewSystem{runtime};
  InAppReviewManager& relay = Add<InAppReviewManager>();

  // Bound in the constructor, ahead of any scene loading, so the relay is available by the time
  // Store() creates the component.
  InAppReviewTest() { services.Bind<IInAppReviewManager>().FromInstance(static_cast<IInAppReviewManager&>(relay)); }

  GPInAppReview& Store() {
    LoadSceneJson(R"({"objects": [{"name": "Review", "components": [{"type": "GPInAppReview"}]}]})");
    Step();
    return *runtime.FindObjectOfType<GPInAppReview>();
  }
  void Initialized(GPInAppReview& review) {
    relay.Initialize();
    // Three frames are enough with the normal store; 10 is only an upper limit. ASSERT_TRUE
    // returns from this helper alone, so after a failure the calling test runs on.
    ASSERT_TRUE(StepUntil([&] { return review.HasReviewInfo(); }, 10));
  }
};

TEST_F(InAppReviewTest, initialize_requests_the_information_one_frame_later) {
  auto& review = Store();
  relay.Initialize();
  EXPECT_TRUE(review.HasReviewClient());
  // The client exists at once, but the request leaves a frame later and its answer takes 2 more,
  // so the information arrives on the third step.
  EXPECT_EQ(store.RequestCount(), 0);
  Step();
  EXPECT_EQ(store.RequestCount(), 1);
  EXPECT_FALSE(review.HasReviewInfo());
  Step(2);
  EXPECT_TRUE(review.HasReviewInfo());
}

TEST_F(InAppReviewTest, two_shows_after_one_initialize_launch_with_the_information_then_without_it) {
  auto& review = Store();
  Initialized(review);
  relay.Show();
  Step(3);
  EXPECT_EQ(store.LaunchCount(), 1);
  EXPECT_EQ(store.DialogsShown(), 1);
  // The information is good for one launch and is dropped afterwards.
  EXPECT_FALSE(review.HasReviewInfo());
  EXPECT_FALSE(log.Contains("errror de Show")) << log.Text();

  relay.Show();
  Step(3);
  // The second launch does reach the store, which refuses it with InvalidRequest and opens no
  // dialog, so only the launch count goes up.
  EXPECT_EQ(store.LaunchCount(), 2);
  EXPECT_EQ(store.DialogsShown(), 1);
  EXPECT_TRUE(log.Contains("errror de Show InvalidRequest")) << log.Text();
}

TEST_F(InAppReviewTest, store_errors_are_only_logged_with_the_code_name) {
  auto& review = Store();
  store.Configure(*Engine::StoreReviewPreset("request-error"));
  relay.Initialize();
  Step(4);
  EXPECT_TRUE(log.Contains("errror de request NetworkError")) << log.Text();
  EXPECT_FALSE(review.HasReviewInfo());

  store.Configure(*Engine::StoreReviewPreset("launch-error"));
  // The same component can be initialized again after a failed request; here the request succeeds
  // and only the launch will fail.
  Initialized(review);
  relay.Show();
  Step(4);
  EXPECT_TRUE(log.Contains("errror de Show InternalError")) << log.Text();
  // A failed launch uses up the information just as a successful one does.
  EXPECT_FALSE(review.HasReviewInfo());
  EXPECT_EQ(store.DialogsShown(), 0);
}

TEST_F(InAppReviewTest, a_show_before_any_initialize_launches_nothing) {
  Store();
  relay.Show();
  Step(4);
  EXPECT_EQ(store.LaunchCount(), 0);
}

TEST_F(InAppReviewTest, with_no_store_component_listening_the_relay_does_nothing) {
  LoadSceneJson(R"({"objects": [{"name": "Review", "components": [{"type": "ItunesInAppReview"}]}]})");
  Step();
  relay.Initialize();
  relay.Show();
  Step(4);
  EXPECT_EQ(store.RequestCount(), 0);
  EXPECT_EQ(store.LaunchCount(), 0);
  // The component in this scene does not react to the relay at all: even its "not supported"
  // message, which the next test gets by calling it directly, is absent.
  EXPECT_TRUE(log.Lines().empty()) << log.Text();
}

TEST_F(InAppReviewTest, the_placeholder_store_reports_that_it_is_not_supported) {
  LoadSceneJson(R"({"objects": [{"name": "Review", "components": [{"type": "ItunesInAppReview"}]}]})");
  runtime.FindObjectOfType<Rate::ItunesInAppReview>()->Initialize();
  EXPECT_TRUE(log.Contains("not supported")) << log.Text();
}

TEST_F(InAppReviewTest, level_data_reaches_the_relay_through_its_signal_reactions) {
  auto& review = Store();
  Engine::OperationArgument none;
  // Finds the method by its name in the reaction table, as level data does, and returns true when
  // the call was made. The effect is checked without a step because the client is created
  // immediately.
  EXPECT_TRUE(Engine::SignalReactions::Table().Invoke(relay, "Initialize", none));
  EXPECT_TRUE(review.HasReviewClient());
}

}  // namespace
}  // namespace Orvalis::Testing
