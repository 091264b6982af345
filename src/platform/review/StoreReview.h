#pragma once
// The local store review service: a simulated store that answers review requests and launches
// some frames later, as the platform's own does, and counts (and logs) the rating dialogs it showed.
//
// Reached statically as the store it stands for: the application (or a test) makes one and
// installs it with a Scope. ReviewSystem steps it once per frame. What it answers comes from the
// level's `review.json`, the `--review` option of `brask play`, or code.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/review/ReviewOperation.h"

namespace Engine {

struct StoreReviewSettings {
  ReviewErrorCode requestError = ReviewErrorCode::NoError;  // what every request completes with
  ReviewErrorCode launchError = ReviewErrorCode::NoError;   // what every launch with information completes with
  int frames = 2;                                           // steps an operation takes, at least 1
};
// The presets of `brask play --review`: "ok", "request-error" (requests fail with NetworkError),
// "launch-error" (launches fail with InternalError).
std::optional<StoreReviewSettings> StoreReviewPreset(std::string_view name);

class StoreReview {
 public:
  class Scope {
   public:
    explicit Scope(StoreReview& store);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    StoreReview* previous;
  };
  static StoreReview* Find();

  explicit StoreReview(StoreReviewSettings settings = {});
  StoreReview(const StoreReview&) = delete;
  StoreReview& operator=(const StoreReview&) = delete;

  const StoreReviewSettings& Settings() const { return settings; }
  void Configure(StoreReviewSettings value);
  // Reads `<folder>/review.json` when there is one ({"requestError": "NetworkError",
  // "launchError": "NoError", "frames": 2}); unusable values are reported and kept as they were.
  void ReadLevelFile(const std::filesystem::path& folder);
  void Configure(const nlohmann::json& document, std::string_view label);

  std::shared_ptr<ReviewInfoOperation> Request();
  // A launch without information, or with information already launched, fails with InvalidRequest.
  std::shared_ptr<ReviewLaunchOperation> Launch(std::shared_ptr<ReviewInfo> info);

  // Observable: requests and launches made, and rating dialogs shown (successful launches).
  int RequestCount() const { return requests; }
  int LaunchCount() const { return launches; }
  int DialogsShown() const { return dialogs; }

  // Advances every pending operation by one frame; those that reach their end complete.
  void Step();

 private:
  struct PendingLaunch {
    std::shared_ptr<ReviewLaunchOperation> operation;
    std::shared_ptr<ReviewInfo> info;
  };

  StoreReviewSettings settings;
  std::vector<std::shared_ptr<ReviewInfoOperation>> pendingRequests;
  std::vector<PendingLaunch> pendingLaunches;
  int requests = 0;
  int launches = 0;
  int dialogs = 0;
};

}  // namespace Engine
