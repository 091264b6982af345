#pragma once
// What the audio model sounds like: once a frame, after the model has advanced, the playing
// sounds whose clips name a sound file of the level become the mixer's voices, at their effective
// volume; 3D sounds are panned by their side of the listener (the main camera) and attenuated by
// distance, halving in amplitude with every doubling beyond their group's rolloff distance. Each
// file is loaded once; one that cannot be played is reported once and stays silent. With capture
// on, every frame mixes its own length of samples (frame-locked, so a scripted run gives the same
// samples every time), on a mixer of its own: a device may play the other at the same time. The
// capture is kept in memory (Captured), or streamed to a file as it is mixed (CaptureTo), so a
// recording of any length costs one frame's block.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/output/PcmSound.h"
#include "platform/audio/output/SoundMixer.h"
#include "platform/audio/output/WavFileWriter.h"
#include "platform/core/Runtime.h"

namespace Engine {


class AudioOutput final : public FrameSystem {
 public:
  static constexpr int DefaultRate = 44100;

  AudioOutput(Runtime& runtime, std::filesystem::path levelFolder, int rate = DefaultRate);
  ~AudioOutput() override;

  // The folders sound files are looked up in, the level's own first (see LevelContext::Locate);
  // the level folder alone until set.
  void SetFolders(std::vector<std::filesystem::path> levelFolders);

  // After the audio model (-50), before the sequencer.
  int Order() const override { return -40; }
  void FrameUpdate() override;

  // What an audio device renders.
  SoundMixer& Mixer() { return mixer; }
  void SetCapture(bool on) { capture = on; }
  const PcmSound& Captured() const { return captured; }
  // Captures into `file` from the next frame on; false with `error` set when it cannot be created.
  bool CaptureTo(const std::filesystem::path& file, std::string& error);
  // Completes the file of CaptureTo; false with `error` set when any of it could not be written.
  bool FinishCapture(std::string& error);

  // The gains of a sound at `position` heard from a listener at `listener` facing with `right`,
  // full within `rolloff` metres.
  static void Spatialize(glm::vec3 position, glm::vec3 listener, glm::vec3 right, float rolloff, float& left,
                         float& rightGain);

 private:
  std::shared_ptr<const PcmSound> SoundOf(const std::string& file);

  Runtime& runtime;
  std::vector<std::filesystem::path> folders;
  SoundMixer mixer;
  SoundMixer captureMixer;
  std::vector<MixerVoice> captureVoices;
  std::unordered_map<std::string, std::shared_ptr<const PcmSound>> sounds;  // null: unusable, reported
  std::vector<MixerVoice> voices;
  bool capture = false;
  PcmSound captured;
  std::unique_ptr<WavFileWriter> captureFile;  // when set, the capture goes there instead
  double owedFrames = 0.0;
  std::vector<float> block;
};

}  // namespace Engine
