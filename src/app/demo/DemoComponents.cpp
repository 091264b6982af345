#include "app/demo/DemoComponents.h"

#include <fmt/format.h>

#include "platform/audio/PlaylistController.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/reflection/TypeRegistry.h"

namespace brask::demo {
using Engine::Debug;
using Engine::Time;

void QuitAfter::Start() { deadline = Time::GameTime() + seconds; }

void QuitAfter::Update() {
  if (!playedScene.empty() && Engine::Runtime::Current().GetSceneByName(playedScene)) {
    Debug::Log(fmt::format("{}: '{}' is being played; the run ends with its player", Name(), playedScene));
    SetEnabled(false);
    return;
  }
  if (Time::GameTime() + 1e-6 < deadline) return;
  Debug::Log(fmt::format("{} quits the application after {} s", Name(), seconds));
  Engine::Application::Quit();
  SetEnabled(false);
}

void Reflect(Engine::TypeBuilder<QuitAfter>& t) {
  t.Field("seconds", &QuitAfter::seconds).Field("playedScene", &QuitAfter::playedScene);
}

BRASK_REGISTER_COMPONENT(QuitAfter);

void MusicLog::Update() {
  auto* music = GetComponent<Engine::PlaylistController>();
  if (!music) return;
  const bool nowPlaying = music->IsPlaying();
  if (!nowPlaying) {
    if (playing) Debug::Log("Music: stopped");
    playing = false;
    return;
  }
  if (playing && music->PlaylistName() == playlist && music->CurrentSongName() == song) return;
  playing = true;
  playlist = music->PlaylistName();
  song = music->CurrentSongName();
  Debug::Log(fmt::format("Music: playlist '{}' plays '{}'", playlist, song));
}

void Reflect(Engine::TypeBuilder<MusicLog>&) {}

BRASK_REGISTER_COMPONENT(MusicLog);

}  // namespace brask::demo
