// Feeds arbitrary bytes to the WAV decoder behind every level sound, at the file's own rate and
// resampled to the output rate. A refusal must come with a reason naming the file; an accepted
// clip must be whole stereo frames of finite samples within the clip limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/output/PcmSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<unsigned char> bytes(data, data + size);
  for (const int rate : {0, 44100}) {
    std::string error;
    const auto sound = Engine::DecodeWav(bytes, "fuzz.wav", rate, error);
    if (!sound) {
      if (error.rfind("fuzz.wav: ", 0) != 0) std::abort();
      continue;
    }
    if (sound->samples.size() % 2 != 0 || sound->Frames() > Engine::kMaxDecodedFrames || sound->rate <= 0) std::abort();
    for (const float sample : sound->samples)
      if (!std::isfinite(sample)) std::abort();
  }
  return 0;
}
