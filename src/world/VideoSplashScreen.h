#pragma once
// Plays the start-up splash video on `vp` and reports when it is over: Play prepares the clip,
// which plays once prepared. The end of the clip, or an error of the player (written to the log
// as a warning), raises OnSplashFinished once; then the component deactivates its own object and
// stops listening to the player. A player that never answers leaves the event unraised.
#include "flow/game/ISplashScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
class VideoPlayer;
}  // namespace Engine

namespace Orvalis::World {

class VideoSplashScreen final : public Engine::Component, public Game::ISplashScreen {
 public:
  static void Reflect(Engine::TypeBuilder<VideoSplashScreen>& t);

  void Play() override;

 private:
  void OnError(const std::string& message);
  void EndSplash();

  Engine::Ref<Engine::VideoPlayer> vp;  // authored

  Engine::Subscription onEndReached;
  Engine::Subscription onError;
  Engine::Subscription onPrepared;
};

}  // namespace Orvalis::World
