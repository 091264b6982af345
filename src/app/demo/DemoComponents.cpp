#include "app/demo/DemoComponents.h"

#include <fmt/format.h>

#include "core/data/ISettings.h"
#include "core/utils/ICancellationTokenProvider.h"
#include "core/services/IGameRestarter.h"
#include "hints/tutorial/Tutorial.h"
#include "platform/audio/PlaylistController.h"
#include "platform/di/Resolver.h"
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

void PlayTutorialOnStartLevel::Inject(Engine::Resolver& resolver) {
  settings = &resolver.Resolve<Orvalis::Data::ISettings>();
  gameRestarter = &resolver.Resolve<Orvalis::Game::IGameRestarter>();
  tokens = &resolver.Resolve<Orvalis::Utils::ICancellationTokenProvider>();
}

void PlayTutorialOnStartLevel::Start() {
  onStartLevel = gameRestarter->OnStartLevel.Add([this] {
    if (settings->Tutorial() && tutorial) Play().Forget();
  });
}

Engine::Task<> PlayTutorialOnStartLevel::Play() {
  Debug::Log("Tutorial: begins");
  Engine::Task<bool> run = tutorial->PlayGameSequence(tokens->GetToken());
  const bool completed = co_await run;
  Debug::Log(completed ? "Tutorial: completed" : "Tutorial: cancelled");
}

void Reflect(Engine::TypeBuilder<PlayTutorialOnStartLevel>& t) { t.Field("tutorial", &PlayTutorialOnStartLevel::tutorial); }

BRASK_REGISTER_COMPONENT(PlayTutorialOnStartLevel);

}  // namespace brask::demo
