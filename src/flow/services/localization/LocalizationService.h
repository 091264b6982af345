#pragma once
// The game's face of the localization package: translates keys into the current language, marks
// the keys that have no text (" - NT -") and lists each of them once, and switches the language by
// the number the Language setting stores, through the level's list of languages.
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/ILocalizationService.h"
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game {

class LocalizationService final : public Engine::Component, public ILocalizationService {
 public:
  struct Language {
    std::int32_t languageID = 0;
    std::string languageName;

    static void Reflect(Engine::TypeBuilder<Language>& t);
  };

  std::string GetLocalizedText(const std::string& key) override;
  std::string CurrentLanguage() const override;
  bool ExistsTranslation(const std::string& key) const override;
  // An id that no entry has keeps the current language, with a developer-log warning.
  void SetLanguage(std::int32_t languageId) override;
  std::int32_t GetLanguageID(const std::string& languageName) const override;

  const std::vector<std::string>& TextsMissing() const { return textsMissing; }
  const std::vector<Language>& Languages() const { return languages; }
  void SetLanguages(std::vector<Language> value) { languages = std::move(value); }

  static void Reflect(Engine::TypeBuilder<LocalizationService>& t);

 private:
  std::vector<std::string> textsMissing;
  std::vector<Language> languages;  // authored, in the order searched
};

}  // namespace Orvalis::Game
