#pragma once
// The default audio output device, fed by a mixer from SDL's audio thread. The callback only
// renders the mixer's latest snapshot; the game state stays on the main thread. What the audio
// libraries write on stderr while the device opens or closes becomes debug lines ("audio: ...").
#include <memory>
#include <string>

namespace Engine {

class SoundMixer;

class AudioDevice {
 public:
  // Null with `error` set when no device can be opened; the caller says so once.
  static std::unique_ptr<AudioDevice> Open(SoundMixer& mixer, std::string& error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

 private:
  AudioDevice() = default;
  unsigned int device = 0;
  bool initialized = false;
};

}  // namespace Engine
