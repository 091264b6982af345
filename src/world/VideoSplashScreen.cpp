/*
 * Runs the splash as a chain of player callbacks: Play subscribes and asks for preparation, the
 * prepared callback starts the clip, and both the clip's end and an error lead into EndSplash.
 */
#include "world/VideoSplashScreen.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/Reflection.h"
#include "platform/video/VideoPlayer.h"

namespace Orvalis::World {

void VideoSplashScreen::Play() {
  Engine::VideoPlayer* player = vp.Get();
  if (!player) {
    // A missing player ends the splash like any other error, so listeners of OnSplashFinished are
    // still told.
    OnError("no video player");
    return;
  }
  // All three handlers are in place before Prepare, so an answer raised during that call is not
  // missed.
  onEndReached = player->loopPointReached.Add([this](Engine::VideoPlayer&) { EndSplash(); });
  onError = player->errorReceived.Add([this](Engine::VideoPlayer&, const std::string& message) { OnError(message); });
  onPrepared = player->prepareCompleted.Add([](Engine::VideoPlayer& prepared) { prepared.Play(); });
  player->Prepare();
}

void VideoSplashScreen::OnError(const std::string& message) {
  Engine::Debug::LogWarning("[VideoPlayer] Play Movie Error: " + message);
  EndSplash();
}

void VideoSplashScreen::EndSplash() {
  OnSplashFinished.Raise();
  gameObject().SetActive(false);
  onEndReached.Reset();
  onError.Reset();
  onPrepared.Reset();
}

void VideoSplashScreen::Reflect(Engine::TypeBuilder<VideoSplashScreen>& t) { t.Field("vp", &VideoSplashScreen::vp); }

BRASK_REGISTER_COMPONENT(VideoSplashScreen);

}  // namespace Orvalis::World
