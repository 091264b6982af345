#include "platform/audio/output/AudioDevice.h"

#include <SDL.h>

#include "platform/audio/output/SoundMixer.h"
#include "platform/audio/output/StderrToLog.h"

namespace Engine {

namespace {
void Fill(void* user, Uint8* stream, int bytes) {
  static_cast<SoundMixer*>(user)->Render(reinterpret_cast<float*>(stream),
                                         static_cast<size_t>(bytes) / (2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(SoundMixer& mixer, std::string& error) {
  const StderrToLog libraryLines("audio: ");
  std::unique_ptr<AudioDevice> result(new AudioDevice());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  result->initialized = true;
  SDL_AudioSpec want{};
  want.freq = mixer.Rate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Fill;
  want.userdata = &mixer;
  SDL_AudioSpec got{};
  result->device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (result->device == 0) {
    error = std::string("no audio device: ") + SDL_GetError();
    return nullptr;
  }
  SDL_PauseAudioDevice(result->device, 0);
  return result;
}

AudioDevice::~AudioDevice() {
  const StderrToLog libraryLines("audio: ");
  if (device) SDL_CloseAudioDevice(device);
  if (initialized) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Engine
