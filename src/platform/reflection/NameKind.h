#pragma once
// What a string field of level data names when the thing it names is looked up by name at play
// (a sound group, a playlist, a sprite's picture, a localization key) rather than by reference:
// the loader cannot tell that such a name leads nowhere, a level check can. A field says so with
// TypeBuilder::Names; a value type says it for every field of its type with FieldNames.
#include <string_view>
#include <vector>

namespace Engine {

enum class NameKind { None, SoundGroup, Playlist, Sprite, LocalizationKey };

// "sound group", "playlist", "sprite", "localization key"; "" for None.
std::string_view NameKindLabel(NameKind kind);

template <class T>
struct FieldNames {
  static constexpr NameKind kind = NameKind::None;
};
template <class T>
struct FieldNames<std::vector<T>> {
  static constexpr NameKind kind = FieldNames<T>::kind;
};

}  // namespace Engine
