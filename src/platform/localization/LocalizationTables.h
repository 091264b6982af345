#pragma once
// The localization package's tables: the level's languages, one key-to-text table per language and
// the current language. They come from the level folder:
//   localization/languages.json  {"languages": [{"name": "English", "code": "en"}, ...]}
//   localization/<code>.json     {"key": "text", ...}
// A language's code names its file, so a code is letters, digits, '-' and '_' only; any other is
// refused. Bad data never throws: malformed JSON, a missing table or an unusable entry is one
// developer-log error naming the file, and the rest loads. A level without a localization folder
// has no languages, and every key translates to the empty text.
//
// The current language is chosen at first use from the system locale (LANG, "es_ES.UTF-8" gives
// "es_ES", then "es") when the level has that language, else it is the first listed.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace Engine {

struct LocalizationLanguage {
  std::string name;  // as the game and the settings know it ("English")
  std::string code;  // as the locale and the table's file name know it ("en")
};

class LocalizationTables {
 public:
  LocalizationTables() = default;
  LocalizationTables(const LocalizationTables&) = delete;
  LocalizationTables& operator=(const LocalizationTables&) = delete;

  // Replaces the tables with those of a level folder (see above).
  void LoadFolder(const std::filesystem::path& levelFolder);
  // The same for a level that uses the files of shared folders (LevelContext::Folders, its own
  // first): the languages are the first list found, and each language's table gathers the texts
  // of every folder's table for its code, a folder earlier in the list having the last word.
  void LoadFolders(const std::vector<std::filesystem::path>& levelFolders);
  // Replaces the language list with one read from JSON text; `label` names it in log lines.
  void ReadLanguages(std::string_view json, std::string_view label);
  // Replaces the table of a listed language with one read from JSON text.
  void ReadTable(std::string_view code, std::string_view json, std::string_view label);
  // Adds the texts of JSON text to the table of a listed language, replacing those of the same keys.
  void MergeTable(std::string_view code, std::string_view json, std::string_view label);
  // Adds or replaces one translation (tools and tests).
  void SetTranslation(std::string_view code, std::string key, std::string text);

  const std::vector<LocalizationLanguage>& Languages() const { return languages; }
  // The name of the current language; empty when the level has no languages.
  const std::string& CurrentLanguage();
  const std::string& CurrentLanguageCode();
  // Makes a listed language current by name and raises OnLocalize when it changes; an unknown
  // name is a developer-log error and keeps the current language.
  bool SetCurrentLanguage(std::string_view name);
  // The key's text in the current language; empty when the key or its text is missing.
  std::string GetTranslation(std::string_view key);
  // The key's text in a listed language by its code; empty when the key or its text is missing.
  std::string TranslationIn(std::string_view code, std::string_view key) const;

  // The locale the first use chooses from; LANG of the environment unless set (tests).
  void SetSystemLocale(std::string locale) { systemLocale = std::move(locale); }
  // The codes a locale value may name, most specific first: "es_ES.UTF-8" gives {"es_ES", "es"};
  // "C", "POSIX" and the empty value give none.
  static std::vector<std::string> LocaleCodes(std::string_view locale);
  static bool IsValidCode(std::string_view code);

  // Raised after the current language has changed.
  Event<> OnLocalize;

 private:
  void FillTable(std::string_view code, std::string_view json, std::string_view label, bool replace);
  const LocalizationLanguage* Find(std::string_view name) const;
  void ChooseLanguage();

  std::vector<LocalizationLanguage> languages;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables;  // by code
  std::optional<size_t> current;
  std::optional<std::string> systemLocale;
};

// The current tables, reached statically so any text component can look a term up. The
// application (or a test) installs its tables with a Scope; with none installed an empty set
// stands in, so a scene without a level still runs (every key missing).
class Localization {
 public:
  class Scope {
   public:
    explicit Scope(LocalizationTables& tables);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LocalizationTables* previous;
  };

  static bool HasTables();
  static LocalizationTables& Tables();
};

}  // namespace Engine
