#pragma once
// A scene object's own player of one clip, beside the sound groups of the audio system: Play
// starts the clip from its beginning, and it sounds for the clip's length divided by its pitch on
// game time (a looping source until stopped). Volume and pitch are kept as authored; nothing
// reaches a speaker in this model.
#include <memory>

#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;
class AudioClip;

class AudioSource final : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clipValue; }
  void SetClip(std::shared_ptr<AudioClip> value);
  float volume() const { return volumeValue; }
  void SetVolume(float value) { volumeValue = value; }
  float pitch() const { return pitchValue; }
  void SetPitch(float value) { pitchValue = value; }
  bool loop() const { return loopValue; }
  void SetLoop(bool value) { loopValue = value; }

  // From the start of the clip, also when it already plays. Without a clip nothing plays.
  void Play();
  void Stop();
  bool isPlaying() const { return playing; }
  // Seconds into the clip.
  float time() const { return elapsed; }
  // How many times Play started the clip.
  int PlayCount() const { return playCount; }

  static void Reflect(TypeBuilder<AudioSource>& t);

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  std::shared_ptr<AudioClip> clipValue;
  float volumeValue = 1.0f;
  float pitchValue = 1.0f;
  bool loopValue = false;
  bool playOnAwake = false;

  bool playing = false;
  float elapsed = 0.0f;
  int playCount = 0;
};

}  // namespace Engine
