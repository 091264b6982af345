#pragma once
// Turns the text keys of the code and the level data into the player's language, and switches the
// language by the number that the Language setting stores.
#include <cstdint>
#include <string>

namespace Orvalis::Game {

class ILocalizationService {
 public:
  virtual ~ILocalizationService() = default;

  // An empty key gives the empty text; a key without translation gives the key followed by
  // " - NT -" and is listed as missing (hence not const).
  virtual std::string GetLocalizedText(const std::string& key) = 0;
  // The localization package's name of the current language.
  virtual std::string CurrentLanguage() const = 0;
  virtual bool ExistsTranslation(const std::string& key) const = 0;
  virtual void SetLanguage(std::int32_t languageId) = 0;
  // 0 when no language has that name.
  virtual std::int32_t GetLanguageID(const std::string& languageName) const = 0;
};

}  // namespace Orvalis::Game
