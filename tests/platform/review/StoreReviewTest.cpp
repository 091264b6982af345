/*
 * Plays the asking side of a store review through ReviewClient while a StoreReview answers with
 * configured errors after a configured number of frames. The client is given no store: it finds
 * the one that a StoreReview::Scope has put in place, so the scope has to exist before any
 * request. A flow has two stages, a request that yields review information and a launch that uses
 * it up, and both finish only as the runtime runs frames. The last two tests cover having no store
 * and reading the answers from a level folder.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/level/LevelLoader.h"
#include "platform/review/ReviewClient.h"
#include "platform/review/ReviewSystem.h"
#include "platform/review/StoreReview.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

struct StoreReviewTest : ::testing::Test {
  LogCapture log;
  // Both operations succeed, each after 3 frames. `scope` refers to this store, so it has to be
  // declared after it.
  StoreReview store{StoreReviewSettings{ReviewErrorCode::NoError, ReviewErrorCode::NoError, 3}};
  StoreReview::Scope scope{store};
  Runtime runtime;
  ReviewSystem system{runtime};
  ReviewClient client;
};

TEST_F(StoreReviewTest, a_request_completes_after_its_frames_and_its_information_launches_one_dialog) {
  auto request = client.RequestReviewFlow();
  // Two of the three frames leave the request pending; the single step after them completes it.
  runtime.RunFrames(2);
  EXPECT_FALSE(request->IsDone());
  runtime.Step();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
  ASSERT_NE(request->Result(), nullptr);

  auto launch = client.LaunchReviewFlow(request->Result());
  runtime.RunFrames(3);
  ASSERT_TRUE(launch->IsDone());
  EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
  EXPECT_EQ(store.DialogsShown(), 1);
  EXPECT_EQ(store.RequestCount(), 1);
}

TEST_F(StoreReviewTest, a_launch_without_information_or_with_used_information_is_refused) {
  auto request = client.RequestReviewFlow();
  runtime.RunFrames(3);
  auto first = client.LaunchReviewFlow(request->Result());
  // Launched while `first` is still pending: information serves one launch, and the earlier launch
  // has it.
  auto again = client.LaunchReviewFlow(request->Result());
  auto none = client.LaunchReviewFlow(nullptr);
  runtime.RunFrames(3);
  EXPECT_EQ(first->Error(), ReviewErrorCode::NoError);
  EXPECT_EQ(again->Error(), ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(none->Error(), ReviewErrorCode::InvalidRequest);
  // Refused launches are counted too, so the count is 3 although one dialog was shown.
  EXPECT_EQ(store.LaunchCount(), 3);
  EXPECT_EQ(store.DialogsShown(), 1);
}

TEST_F(StoreReviewTest, the_presets_make_requests_or_launches_fail) {
  store.Configure(*StoreReviewPreset("request-error"));
  auto request = client.RequestReviewFlow();
  // The preset also replaces the frame count: two frames are enough here, where the fixture's
  // settings need three.
  runtime.RunFrames(2);
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::NetworkError);
  EXPECT_EQ(request->Result(), nullptr);

  store.Configure(*StoreReviewPreset("launch-error"));
  auto granted = client.RequestReviewFlow();
  runtime.RunFrames(2);
  // The request succeeds under this preset, so the launch has valid information and fails with the
  // configured error, not with InvalidRequest.
  auto launch = client.LaunchReviewFlow(granted->Result());
  runtime.RunFrames(2);
  EXPECT_EQ(launch->Error(), ReviewErrorCode::InternalError);
  EXPECT_EQ(store.DialogsShown(), 0);
  // An unknown preset name gives an empty result, so a name must be known before the result is
  // dereferenced.
  EXPECT_FALSE(StoreReviewPreset("maybe"));
}

TEST(StoreReviewAbsent, without_a_store_operations_complete_at_once_with_store_not_found) {
  ReviewClient client;
  auto request = client.RequestReviewFlow();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), ReviewErrorCode::StoreNotFound);
  // A missing store is reported ahead of missing information, which would be InvalidRequest if
  // there were a store.
  EXPECT_EQ(client.LaunchReviewFlow(nullptr)->Error(), ReviewErrorCode::StoreNotFound);
  EXPECT_STREQ(NameOf(ReviewErrorCode::StoreNotFound), "StoreNotFound");
}

TEST(StoreReviewLevel, the_level_file_sets_the_answers_and_bad_values_keep_them) {
  LogCapture log;
  Testing::TempFolder level;
  std::ofstream(level / "level.json") << R"({"name": "Review", "scenes": []})";
  std::ofstream(level / "review.json") << R"({"requestError": "NetworkError", "frames": 5})";
  StoreReview store;
  StoreReview::Scope scope(store);
  Runtime runtime;
  LevelLoader::Open(level.Path());
  EXPECT_EQ(store.Settings().requestError, ReviewErrorCode::NetworkError);
  // The file does not mention this key, so the store's default stays.
  EXPECT_EQ(store.Settings().launchError, ReviewErrorCode::NoError);
  EXPECT_EQ(store.Settings().frames, 5);

  // Opening the stream again replaces the earlier file, so the second load sees only these two bad
  // values.
  std::ofstream(level / "review.json") << R"({"launchError": "Nope", "frames": 0})";
  LevelLoader::Open(level.Path());
  EXPECT_EQ(store.Settings().launchError, ReviewErrorCode::NoError);
  // The value kept is the 5 from the first load, not the default.
  EXPECT_EQ(store.Settings().frames, 5);
  EXPECT_TRUE(log.Contains("'launchError' must name an error code; keeping NoError")) << log.Text();
  EXPECT_TRUE(log.Contains("'frames' must be a whole number of 1 or more; keeping 5")) << log.Text();
}

}  // namespace
}  // namespace Engine
