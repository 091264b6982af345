/*
 * Gives each name kind its label and collects noted names in order, dropping repeats and empty
 * names.
 */
#include "platform/reflection/NameLedger.h"

namespace Engine {

std::string_view NameKindLabel(NameKind kind) {
  switch (kind) {
    case NameKind::SoundGroup: return "sound group";
    case NameKind::Playlist: return "playlist";
    case NameKind::Sprite: return "sprite";
    case NameKind::LocalizationKey: return "localization key";
    case NameKind::None: break;
  }
  return "";
}

void NameLedger::Note(NameKind kind, std::string name, std::string location) {
  if (kind == NameKind::None || name.empty()) return;
  // The set takes copies because both strings are moved into the entry afterwards; the same name
  // at another place is a new entry.
  if (!seen.emplace(kind, name, location).second) return;
  entries.push_back({kind, std::move(name), std::move(location)});
}

}  // namespace Engine
