#pragma once
// A named playlist: songs (clips) played in order, each crossfading into the next over
// `crossfadeTime` seconds before it ends. A looping playlist starts again after its last song;
// otherwise the music stops there.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Engine {

template <class T>
class TypeBuilder;

struct PlaylistSong {
  std::shared_ptr<AudioClip> clip;
  std::string name;  // the clip's name when empty
  float volume = 1.0f;

  const std::string& SongName() const { return name.empty() && clip ? clip->Name() : name; }
  static void Reflect(TypeBuilder<PlaylistSong>& t);
};

struct PlaylistSettings {
  std::string name;
  float crossfadeTime = 1.0f;
  bool loop = true;
  std::vector<PlaylistSong> songs;

  static void Reflect(TypeBuilder<PlaylistSettings>& t);
};

using Playlist = PlaylistSettings;

}  // namespace Engine
