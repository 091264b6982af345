/*
 * Opens SDL's default output as stereo float at the mixer's rate and lets SDL's callback pull
 * blocks from the mixer. Open records each finished step in the object, so an early return
 * destroys it and undoes just those steps.
 */
#include "platform/audio/output/AudioDevice.h"

#include "platform/audio/output/SoundMixer.h"
#include "platform/audio/output/StderrToLog.h"
#include "platform/window/SdlLibrary.h"

namespace Engine {

namespace {
// Set by the first device that opens; a device's destructor only runs after its opening did.
const SdlLibrary* sdl = nullptr;

void Fill(void* user, Uint8* stream, int bytes) {
  // A stereo frame is 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
  static_cast<SoundMixer*>(user)->Render(reinterpret_cast<float*>(stream),
                                         static_cast<size_t>(bytes) / (2 * sizeof(float)));
}
}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(SoundMixer& mixer, std::string& error) {
  const StderrToLog libraryLines("audio: ");
  sdl = LoadSdl(error);
  if (!sdl) {
    error = "no audio: " + error;
    return nullptr;
  }
  std::unique_ptr<AudioDevice> result(new AudioDevice());
  if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + sdl->SDL_GetError();
    return nullptr;
  }
  result->initialized = true;
  SDL_AudioSpec want{};
  want.freq = mixer.Rate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Fill;
  // SDL keeps this plain pointer, so the mixer must outlive the device.
  want.userdata = &mixer;
  SDL_AudioSpec got{};
  // With no changes allowed (the last 0), SDL converts for the hardware itself and Fill can rely
  // on the wanted format.
  result->device = sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (result->device == 0) {
    error = std::string("no audio device: ") + sdl->SDL_GetError();
    return nullptr;
  }
  // SDL opens devices paused; the callback starts here.
  sdl->SDL_PauseAudioDevice(result->device, 0);
  return result;
}

AudioDevice::~AudioDevice() {
  const StderrToLog libraryLines("audio: ");
  // Closing comes first, as it ends the callback before the subsystem goes.
  if (device) sdl->SDL_CloseAudioDevice(device);
  if (initialized) sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace Engine
