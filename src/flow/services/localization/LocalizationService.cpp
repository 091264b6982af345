/*
 * Answers text lookups from the package's tables and turns a language number into the name those
 * tables are switched by. The current language is not held here but asked of the tables on each
 * call. GetLocalizedText records the keys it finds no text for, while ExistsTranslation asks
 * without recording.
 */
#include "flow/services/localization/LocalizationService.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/reflection/Reflection.h"

namespace Orvalis::Game {

std::string LocalizationService::GetLocalizedText(const std::string& key) {
  // An empty key gives an empty text and is neither marked nor listed.
  if (key.empty()) return {};
  std::string text = Engine::Localization::Tables().GetTranslation(key);
  if (!text.empty()) return text;
  // An empty translation counts as missing. The search keeps a key asked for repeatedly from being
  // listed twice; "play" comes back as "play - NT -".
  if (std::find(textsMissing.begin(), textsMissing.end(), key) == textsMissing.end()) textsMissing.push_back(key);
  return key + " - NT -";
}

std::string LocalizationService::CurrentLanguage() const { return Engine::Localization::Tables().CurrentLanguage(); }

bool LocalizationService::ExistsTranslation(const std::string& key) const {
  return !key.empty() && !Engine::Localization::Tables().GetTranslation(key).empty();
}

void LocalizationService::SetLanguage(std::int32_t languageId) {
  // When two entries share an id, the first in the list wins.
  const auto entry = std::find_if(languages.begin(), languages.end(),
                                  [&](const Language& language) { return language.languageID == languageId; });
  if (entry == languages.end()) {
    Engine::Debug::LogWarning(
        fmt::format("LocalizationService: no language has id {}; the language stays '{}'", languageId, CurrentLanguage()));
    return;
  }
  Engine::Localization::Tables().SetCurrentLanguage(entry->languageName);
}

// The name has to match exactly, letter case included. An unknown name gives 0, which is also the
// id an entry has until it is given one.
std::int32_t LocalizationService::GetLanguageID(const std::string& languageName) const {
  for (const Language& language : languages)
    if (language.languageName == languageName) return language.languageID;
  return 0;
}

void LocalizationService::Language::Reflect(Engine::TypeBuilder<Language>& t) {
  t.Field("languageID", &Language::languageID).Field("languageName", &Language::languageName);
}

void LocalizationService::Reflect(Engine::TypeBuilder<LocalizationService>& t) {
  // textsMissing is what a run finds, never level data.
  t.Field("languages", &LocalizationService::languages);
}

BRASK_REGISTER_COMPONENT(LocalizationService);

}  // namespace Orvalis::Game
