/*
 * Each method builds the full key through Key and makes one PlayerPrefs call with the missing-key
 * default passed in; nothing is cached, so a read sees the store as it is now.
 */
#include "core/data/LoadService.h"

#include "platform/prefs/PlayerPrefs.h"

namespace Orvalis::Data {

using Engine::PlayerPrefs;

bool LoadService::HasKey(std::string_view name) { return PlayerPrefs::HasKey(Key(name)); }
std::int32_t LoadService::LoadIntProperty(std::string_view name) { return PlayerPrefs::GetInt(Key(name), 0); }
std::string LoadService::LoadStringProperty(std::string_view name) { return PlayerPrefs::GetString(Key(name), ""); }
// SaveService stores a boolean as an integer, so it is read as one; a stored 2 gives false.
bool LoadService::LoadBoolProperty(std::string_view name) { return PlayerPrefs::GetInt(Key(name), 0) == 1; }
float LoadService::LoadFloatProperty(std::string_view name) { return PlayerPrefs::GetFloat(Key(name), 0.0f); }
void LoadService::DeleteKey(std::string_view name) { PlayerPrefs::DeleteKey(Key(name)); }

}  // namespace Orvalis::Data
