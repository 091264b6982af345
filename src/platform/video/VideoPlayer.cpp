/*
 * Runs playback as a state machine: Idle, Preparing, Prepared, Playing. Prepare, Play and Stop
 * only change state, while Advance, stepped by the system, checks the file and moves the playhead.
 * Events are raised after the state has been updated, so a handler may call back into the player.
 */
#include "platform/video/VideoPlayer.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "platform/video/VideoSystem.h"

namespace Engine {

namespace {
// Float frame deltas summed in a double land a hair either side of a whole duration.
constexpr double EndTolerance = 1e-6;
}  // namespace

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t) { t.Field("clip", &VideoPlayer::clipValue); }

BRASK_REGISTER_COMPONENT(VideoPlayer);

// The system's list holds raw pointers, so a player still registered must take itself out before
// it dies.
VideoPlayer::~VideoPlayer() {
  if (system) system->Remove(*this);
}

void VideoPlayer::OnEnable() {
  if (auto* s = VideoSystem::Find()) s->Add(*this);
}

void VideoPlayer::OnDisable() {
  if (system) system->Remove(*this);
  Stop();
}

// Setting the same clip again leaves playback untouched.
void VideoPlayer::SetClip(std::shared_ptr<VideoClip> value) {
  if (value == clipValue) return;
  Stop();
  clipValue = std::move(value);
}

void VideoPlayer::Prepare() {
  if (state == State::Idle) state = State::Preparing;
}

void VideoPlayer::Play() {
  switch (state) {
    case State::Idle:
      state = State::Preparing;
      playWhenPrepared = true;
      break;
    case State::Preparing: playWhenPrepared = true; break;
    case State::Prepared:
      // After a clip has run out the playhead rests on its duration, so playing again starts from
      // 0.
      if (clipValue && playhead + EndTolerance >= clipValue->Duration()) playhead = 0.0;
      StartPlaying();
      break;
    case State::Playing: break;
  }
}

void VideoPlayer::Stop() {
  state = State::Idle;
  playWhenPrepared = false;
  playhead = 0.0;
}

std::string VideoPlayer::CheckClip() const {
  if (!clipValue) return "no clip to play";
  const std::filesystem::path& location = clipValue->Location();
  if (location.empty()) return fmt::format("clip '{}' names no file", clipValue->Name());
  const std::string shown = clipValue->File().empty() ? location.string() : clipValue->File();
  std::error_code error;
  if (!std::filesystem::exists(location, error)) return fmt::format("file not found: {}", shown);
  if (!std::filesystem::is_regular_file(location, error)) return fmt::format("cannot read file: {}", shown);
  // A file can exist and still refuse to open, for example for lack of permission, so opening it
  // is the test.
  std::ifstream in(location, std::ios::binary);
  if (!in) return fmt::format("cannot read file: {}", shown);
  return {};
}

void VideoPlayer::FinishPreparing() {
  const std::string problem = CheckClip();
  if (!problem.empty()) {
    // Stopping first lets a handler call Prepare or Play again without its request being wiped
    // afterwards.
    Stop();
    errorReceived.Raise(*this, problem);
    return;
  }
  // The wish to play is taken before the event is raised. A handler may itself call Play or Stop,
  // so playback starts below only if the state is still Prepared.
  const bool play = playWhenPrepared;
  playWhenPrepared = false;
  state = State::Prepared;
  playhead = 0.0;
  prepareCompleted.Raise(*this);
  if (play && state == State::Prepared) StartPlaying();
}

// Headless runs show on the developer log what a player would see on the screen.
void VideoPlayer::StartPlaying() {
  state = State::Playing;
  Debug::Log(fmt::format("Video '{}' plays ({:g} s)", clipValue->Name(), clipValue->Duration()));
}

void VideoPlayer::Advance(double unscaledDelta) {
  // The frame that prepares adds no time, so a clip started here is still at 0 until the next
  // step.
  if (state == State::Preparing) {
    FinishPreparing();
    return;
  }
  if (state != State::Playing) return;
  playhead += unscaledDelta;
  const double duration = clipValue ? clipValue->Duration() : 0.0;
  // With a duration of 8, a playhead of 7.9999995 counts as the end, since adding the tolerance
  // passes 8; it is then set to exactly 8.
  if (playhead + EndTolerance < duration) return;
  playhead = duration;
  state = State::Prepared;
  Debug::Log(fmt::format("Video '{}' reached its end", clipValue ? clipValue->Name() : std::string()));
  loopPointReached.Raise(*this);
}

}  // namespace Engine
