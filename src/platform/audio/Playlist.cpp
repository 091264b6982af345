/*
 * Names the fields of a song and of a playlist for the reflection layer; a member left out here is
 * not described to code that works through it.
 */
#include "platform/audio/Playlist.h"

#include "platform/reflection/TypeBuilder.h"

namespace Engine {

void PlaylistSong::Reflect(TypeBuilder<PlaylistSong>& t) {
  t.Field("clip", &PlaylistSong::clip).Field("name", &PlaylistSong::name).Field("volume", &PlaylistSong::volume);
}

void PlaylistSettings::Reflect(TypeBuilder<PlaylistSettings>& t) {
  t.Field("name", &PlaylistSettings::name)
      .Field("crossfadeTime", &PlaylistSettings::crossfadeTime)
      .Field("loop", &PlaylistSettings::loop)
      .Field("songs", &PlaylistSettings::songs);
}

}  // namespace Engine
