#pragma once
// Plays a VideoClip on its object, on real (unscaled) time: neither the time scale nor a pause
// holds it. The VideoSystem steps it once per frame.
//
// Prepare checks the clip on the next frame: a missing clip, or a file that is missing or cannot
// be read, raises errorReceived with the reason; otherwise the player is prepared and raises
// prepareCompleted. Play plays a prepared clip at once (and an unprepared one once it is
// prepared); time runs from 0 and, when it reaches the clip's duration, playback stops and
// loopPointReached is raised. Stop, and disabling the component, end playback and preparation,
// return time to 0 and leave the player unprepared. Without a VideoSystem nothing advances.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/video/VideoClip.h"

namespace Engine {

template <class T>
class TypeBuilder;
class VideoSystem;

class VideoPlayer final : public Component {
 public:
  ~VideoPlayer() override;

  const std::shared_ptr<VideoClip>& clip() const { return clipValue; }
  // A new clip stops what plays.
  void SetClip(std::shared_ptr<VideoClip> value);

  void Prepare();
  void Play();
  void Stop();

  bool isPrepared() const { return state == State::Prepared || state == State::Playing; }
  bool isPlaying() const { return state == State::Playing; }
  bool isPreparing() const { return state == State::Preparing; }
  // Seconds played of the clip.
  double time() const { return playhead; }

  Event<VideoPlayer&> prepareCompleted;
  Event<VideoPlayer&> loopPointReached;
  Event<VideoPlayer&, const std::string&> errorReceived;

  // One frame of `unscaledDelta` real seconds (the system calls it).
  void Advance(double unscaledDelta);

  static void Reflect(TypeBuilder<VideoPlayer>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class VideoSystem;
  enum class State { Idle, Preparing, Prepared, Playing };

  // Empty when the clip can be played, else why not.
  std::string CheckClip() const;
  void FinishPreparing();
  void StartPlaying();

  std::shared_ptr<VideoClip> clipValue;  // authored as "clip"
  State state = State::Idle;
  bool playWhenPrepared = false;
  double playhead = 0.0;

  VideoSystem* system = nullptr;
  int systemIndex = -1;
};

}  // namespace Engine
