/*
 * Mirrors LoadService's keys, so a value saved under a name is found again by a load with the same
 * prefix and name.
 */
#include "core/data/SaveService.h"

#include "platform/prefs/PlayerPrefs.h"

namespace Orvalis::Data {

using Engine::PlayerPrefs;

void SaveService::SaveStringProperty(std::string_view name, std::string_view value) {
  PlayerPrefs::SetString(Key(name), value);
}
void SaveService::SaveIntProperty(std::string_view name, std::int32_t value) { PlayerPrefs::SetInt(Key(name), value); }
void SaveService::SaveBoolProperty(std::string_view name, bool value) { PlayerPrefs::SetInt(Key(name), value ? 1 : 0); }
void SaveService::SaveFloatProperty(std::string_view name, float value) { PlayerPrefs::SetFloat(Key(name), value); }
void SaveService::SaveTogether(const std::function<void()>& writes) {
  // Named so that it lives until the function ends; an unnamed temporary would close before
  // `writes` runs.
  Engine::PreferenceStore::Batch batch(PlayerPrefs::Store());
  writes();
}

}  // namespace Orvalis::Data
