#pragma once
// The scene's ears. While audio listeners exist and every one of them is disabled (or on an
// inactive object), the audio output is silent; a level without any listener hears everything.
#include "platform/core/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class AudioListener final : public Component {
 public:
  AudioListener();
  ~AudioListener() override;
  AudioListener(const AudioListener&) = delete;
  AudioListener& operator=(const AudioListener&) = delete;

  static bool Hearing() { return listeners == 0 || hearing > 0; }

  static void Reflect(TypeBuilder<AudioListener>&) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline int listeners = 0;
  static inline int hearing = 0;
  bool counted = false;
};

}  // namespace Engine
