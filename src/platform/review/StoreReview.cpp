/*
 * Simulates a store on a frame countdown. Request and Launch fix their outcome from the current
 * settings when called and queue the operation; Step counts the queues down and marks operations
 * done. Callers reach the store through one installed pointer, which Scope sets and restores, and
 * opening a level feeds that store its settings.
 */
#include "platform/review/StoreReview.h"


#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/level/LevelContext.h"
#include "platform/level/files/LevelManifest.h"
#include "platform/level/files/LevelSettingsFile.h"

namespace Engine {
namespace {

// Returned by reference so that Scope can both read and replace it. The pointer does not own the
// store.
StoreReview*& Installed() {
  static StoreReview* current = nullptr;
  return current;
}

struct CodeName {
  ReviewErrorCode code;
  const char* name;
};
constexpr CodeName kCodeNames[] = {{ReviewErrorCode::NoError, "NoError"},
                                   {ReviewErrorCode::StoreNotFound, "StoreNotFound"},
                                   {ReviewErrorCode::NetworkError, "NetworkError"},
                                   {ReviewErrorCode::InvalidRequest, "InvalidRequest"},
                                   {ReviewErrorCode::InternalError, "InternalError"},
                                   {ReviewErrorCode::ErrorUnknown, "ErrorUnknown"}};

}  // namespace

const char* NameOf(ReviewErrorCode code) {
  for (const auto& entry : kCodeNames)
    if (entry.code == code) return entry.name;
  // A value outside the table still gets a printable name, so callers can format the answer
  // without a null check.
  return "ErrorUnknown";
}

std::optional<ReviewErrorCode> ReviewErrorCodeFromName(std::string_view name) {
  for (const auto& entry : kCodeNames)
    if (name == entry.name) return entry.code;
  return std::nullopt;
}

// Starts from the default settings, so a preset changes at most one error and keeps 2 frames. An
// unknown name gives nullopt.
std::optional<StoreReviewSettings> StoreReviewPreset(std::string_view name) {
  StoreReviewSettings settings;
  if (name == "ok") return settings;
  if (name == "request-error") {
    settings.requestError = ReviewErrorCode::NetworkError;
    return settings;
  }
  if (name == "launch-error") {
    settings.launchError = ReviewErrorCode::InternalError;
    return settings;
  }
  return std::nullopt;
}

// The old pointer is saved before the body overwrites it, which lets scopes nest. They must end in
// reverse order, and the store must outlive its scope.
StoreReview::Scope::Scope(StoreReview& store) : previous(Installed()) { Installed() = &store; }
StoreReview::Scope::~Scope() { Installed() = previous; }

StoreReview* StoreReview::Find() { return Installed(); }

StoreReview::StoreReview(StoreReviewSettings settings) { Configure(settings); }

void StoreReview::Configure(StoreReviewSettings value) {
  // Nothing completes before the first Step, so 0 or less is stored as 1 and Settings() reports
  // the steps really taken.
  if (value.frames < 1) value.frames = 1;
  settings = value;
}

void StoreReview::ReadLevelFile(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "review.json";
  if (auto document = ReadLevelSettingsFile(file, "the store review keeps its settings")) Configure(*document, file.generic_string());
}

void StoreReview::Configure(const nlohmann::json& document, std::string_view label) {
  if (!document.is_object()) {
    Debug::LogWarning(fmt::format("{}: store review settings must be an object; ignored", label));
    return;
  }
  // Edits a copy of the current settings: keys left out keep their values, including those set by
  // an earlier level. With requestError at NetworkError, {"frames": 5} changes only the frames.
  StoreReviewSettings next = settings;
  for (const auto& [key, value] : document.items()) {
    if (key == "requestError" || key == "launchError") {
      auto code = value.is_string() ? ReviewErrorCodeFromName(value.get<std::string>()) : std::nullopt;
      ReviewErrorCode& target = key == "requestError" ? next.requestError : next.launchError;
      if (code) target = *code;
      else Debug::LogWarning(fmt::format("{}: '{}' must name an error code; keeping {}", label, key, NameOf(target)));
    } else if (key == "frames") {
      // The type test comes first because get would throw on a string. The range, 1 to 100000, is
      // tested as long long before narrowing to int; 2.0 is refused since it is not stored as an
      // integer.
      if (value.is_number_integer() && value.get<long long>() >= 1 && value.get<long long>() <= 100000)
        next.frames = value.get<int>();
      else Debug::LogWarning(fmt::format("{}: 'frames' must be a whole number of 1 or more; keeping {}", label, next.frames));
    } else {
      Debug::LogWarning(fmt::format("{}: '{}' is not a store review setting; skipped", label, key));
    }
  }
  Configure(next);
}

// The outcome is settled here, so a later Configure does not alter a pending request. The serial
// is the count after the increment: the first request gets 1.
std::shared_ptr<ReviewInfoOperation> StoreReview::Request() {
  ++requests;
  auto operation = std::make_shared<ReviewInfoOperation>();
  operation->framesLeft = settings.frames;
  operation->error = settings.requestError;
  if (operation->error == ReviewErrorCode::NoError) operation->result = std::make_shared<ReviewInfo>(ReviewInfo{requests});
  pendingRequests.push_back(operation);
  return operation;
}

std::shared_ptr<ReviewLaunchOperation> StoreReview::Launch(std::shared_ptr<ReviewInfo> info) {
  ++launches;
  auto operation = std::make_shared<ReviewLaunchOperation>();
  operation->framesLeft = settings.frames;
  // Unusable information takes precedence over the configured launch error.
  if (!info || info->used) operation->error = ReviewErrorCode::InvalidRequest;
  else operation->error = settings.launchError;
  // Marked used at once, not on completion: a second launch with the same information fails even
  // while the first is pending, or if the first was set to fail.
  if (info) info->used = true;
  pendingLaunches.push_back(PendingLaunch{operation, std::move(info)});
  return operation;
}

// With 2 frames, the first step leaves 1 and queues the operation again; the second reaches 0 and
// completes it. Unfinished operations keep their order.
void StoreReview::Step() {
  // Operations made during this step wait for the next one.
  auto requestsNow = std::move(pendingRequests);
  // A moved-from vector has an unspecified content, so it is emptied explicitly before survivors
  // are pushed back.
  pendingRequests.clear();
  for (auto& operation : requestsNow) {
    if (--operation->framesLeft <= 0) operation->done = true;
    else pendingRequests.push_back(std::move(operation));
  }
  auto launchesNow = std::move(pendingLaunches);
  pendingLaunches.clear();
  for (auto& launch : launchesNow) {
    if (--launch.operation->framesLeft <= 0) {
      launch.operation->done = true;
      // A failed launch completes too, but counts no dialog.
      if (launch.operation->error == ReviewErrorCode::NoError) {
        ++dialogs;
        Debug::Log("Store review: the rating dialog was shown");
      }
    } else {
      pendingLaunches.push_back(std::move(launch));
    }
  }
}

namespace {
// Initialising this constant is what registers the reader, before any code needs to call into this
// unit by name.
[[maybe_unused]] const bool reviewLevelFileRegistered = [] {
  // The settings live in the level's own review.json; the reader runs for every level that opens.
  LevelManifest::RegisterSection("review", [](const nlohmann::json& section, const LevelContext& level) {
    if (!section.is_null())
      Debug::LogWarning(fmt::format("{}: store review settings belong in review.json; 'review' ignored",
                                    (level.Folder() / "level.json").generic_string()));
    // Runs whether or not the section was present, and reads into the store installed when the
    // level opens; with none, the file is left unread.
    if (StoreReview* store = StoreReview::Find()) store->ReadLevelFile(level.Folder());
  });
  return true;
}();
}  // namespace

}  // namespace Engine
