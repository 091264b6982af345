/*
 * Loads the language list and the key-to-text tables, chooses the current language and looks texts
 * up in it. The list is read first, because a table is accepted just for a listed language. The
 * current language is an index into that list, left unset until something asks for it, and then
 * chosen from the locale. The Localization functions at the end give static access to whichever
 * tables a Scope has installed.
 */
#include "platform/localization/LocalizationTables.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/level/files/LevelDataError.h"

namespace Engine {

namespace {
// A static string, so functions returning a reference have something that outlives the call.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

// Compares codes ignoring case and treating '-' and '_' as equal: "pt-BR" matches "PT_br", but
// "pt" does not match "pt-BR" because the lengths differ.
bool SameCode(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    // "pt-BR" in the level data is "pt_BR" in a locale.
    if ((x == '-' || x == '_') && (y == '-' || y == '_')) continue;
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

// The text of a file, or nothing after one error line naming it.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string_view label,
                                    const std::filesystem::path& levelFolder) {
  try {
    return ReadLevelFile(file, label, levelFolder);
  } catch (const LevelDataError& e) {
    Debug::LogError(e.what());
    return std::nullopt;
  }
}

std::optional<nlohmann::json> Parse(std::string_view json, std::string_view label) {
  try {
    return ParseLevelJson(json, label);
  } catch (const LevelDataError& e) {
    Debug::LogError(e.what());
    return std::nullopt;
  }
}
}  // namespace

void LocalizationTables::LoadFolder(const std::filesystem::path& levelFolder) { LoadFolders({levelFolder}); }

void LocalizationTables::LoadFolders(const std::vector<std::filesystem::path>& levelFolders) {
  languages.clear();
  tables.clear();
  current.reset();
  std::error_code error;
  // The status of a link itself is taken, not of its target, so a dangling link counts as present
  // and goes on to ReadFile instead of being passed over as absent.
  auto holds = [&](const std::filesystem::path& file) {
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
  };
  const std::string languagesLabel = "localization/languages.json";
  bool listed = false;
  for (const std::filesystem::path& level : levelFolders) {
    const std::filesystem::path file = level / "localization" / "languages.json";
    if (!holds(file)) continue;
    if (auto text = ReadFile(file, languagesLabel, level)) ReadLanguages(*text, languagesLabel);
    // The first list present ends the search even when it cannot be read or parsed. The languages
    // then stay empty and no table is loaded.
    listed = true;
    break;
  }
  // A level with a localization folder and no list anywhere is told so.
  if (!listed) {
    // Without a localization folder in the first level folder this ends silently. Otherwise the
    // read below is made for its error line, and its result is dropped.
    if (levelFolders.empty() || !std::filesystem::is_directory(levelFolders.front() / "localization", error)) return;
    ReadFile(levelFolders.front() / "localization" / "languages.json", languagesLabel, levelFolders.front());
    return;
  }
  for (const LocalizationLanguage& language : std::vector<LocalizationLanguage>(languages)) {
    const std::string label = fmt::format("localization/{}.json", language.code);
    bool found = false;
    // Folders are walked from last to first, so earlier ones overwrite. With {own, shared}, a key
    // in both ends up with the text from own, and a key found just in shared is kept.
    for (auto level = levelFolders.rbegin(); level != levelFolders.rend(); ++level) {
      const std::filesystem::path file = *level / "localization" / (language.code + ".json");
      if (!holds(file)) continue;
      found = true;
      if (auto text = ReadFile(file, label, *level)) MergeTable(language.code, *text, label);
    }
    // No folder has this table, so the read is made for the error line naming the file expected in
    // the first folder.
    if (!found) ReadFile(levelFolders.front() / "localization" / (language.code + ".json"), label, levelFolders.front());
  }
}

void LocalizationTables::ReadLanguages(std::string_view json, std::string_view label) {
  languages.clear();
  // The index refers to the old list, so it is dropped together with it; the next use chooses
  // again. If the new text is unusable, the list stays empty.
  current.reset();
  const std::optional<nlohmann::json> document = Parse(json, label);
  if (!document) return;
  if (!document->is_object() || !document->contains("languages") || !(*document)["languages"].is_array()) {
    Debug::LogError(fmt::format("{}: expected an object with a 'languages' array", label));
    return;
  }
  size_t index = 0;
  for (const nlohmann::json& entry : (*document)["languages"]) {
    // The position is taken before any skip, so log lines match the file: when entry 0 is refused,
    // the next one is still languages[1].
    const size_t at = index++;
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    const auto code = entry.is_object() ? entry.find("code") : entry.end();
    // For an entry that is not an object both iterators are end(), and the tests before each
    // dereference stop the evaluation in time.
    if (!entry.is_object() || name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
        code == entry.end() || !code->is_string()) {
      Debug::LogError(fmt::format("{}: languages[{}] needs a non-empty 'name' and a 'code'; skipped", label, at));
      continue;
    }
    LocalizationLanguage language{name->get<std::string>(), code->get<std::string>()};
    // LoadFolders builds a file name from the code, so one with a slash or a dot must not get into
    // the list.
    if (!IsValidCode(language.code)) {
      Debug::LogError(fmt::format("{}: languages[{}] '{}': code '{}' may hold only letters, digits, '-' and '_'; skipped",
                                  label, at, language.name, language.code));
      continue;
    }
    // Names must differ exactly, codes by SameCode, so "pt-BR" and "pt_br" clash. The entry listed
    // first stays.
    const bool duplicate = std::any_of(languages.begin(), languages.end(), [&](const LocalizationLanguage& other) {
      return other.name == language.name || SameCode(other.code, language.code);
    });
    if (duplicate) {
      Debug::LogError(fmt::format("{}: languages[{}] '{}' repeats a name or code; skipped", label, at, language.name));
      continue;
    }
    languages.push_back(std::move(language));
  }
}

void LocalizationTables::ReadTable(std::string_view code, std::string_view json, std::string_view label) {
  FillTable(code, json, label, true);
}

void LocalizationTables::MergeTable(std::string_view code, std::string_view json, std::string_view label) {
  FillTable(code, json, label, false);
}

void LocalizationTables::FillTable(std::string_view code, std::string_view json, std::string_view label, bool replace) {
  // The code must equal the listed one character for character; the looser SameCode is not used
  // here.
  const auto language = std::find_if(languages.begin(), languages.end(),
                                     [&](const LocalizationLanguage& l) { return l.code == code; });
  if (language == languages.end()) {
    Debug::LogError(fmt::format("{}: unknown language '{}'; its table is not loaded", label, code));
    return;
  }
  const std::optional<nlohmann::json> document = Parse(json, label);
  if (!document) return;
  if (!document->is_object()) {
    Debug::LogError(fmt::format("{}: expected an object of keys and texts", label));
    return;
  }
  // The table is touched after the document has passed its checks, so malformed text leaves the
  // old one in place even when replacing. The lookup creates a missing table.
  auto& table = tables[language->code];
  if (replace) table.clear();
  for (const auto& [key, value] : document->items()) {
    if (!value.is_string()) {
      Debug::LogError(fmt::format("{}: the text of '{}' is not a string; skipped", label, key));
      continue;
    }
    table[key] = value.get<std::string>();
  }
}

// The code is not checked against the language list, and OnLocalize is not raised, so texts
// already shown do not change by themselves.
void LocalizationTables::SetTranslation(std::string_view code, std::string key, std::string text) {
  tables[std::string(code)][std::move(key)] = std::move(text);
}

const std::string& LocalizationTables::CurrentLanguage() {
  ChooseLanguage();
  // After ChooseLanguage, current is unset just when there are no languages. The returned
  // reference points into the list and ends with it when the list is replaced.
  return current ? languages[*current].name : Empty();
}

const std::string& LocalizationTables::CurrentLanguageCode() {
  ChooseLanguage();
  return current ? languages[*current].code : Empty();
}

bool LocalizationTables::SetCurrentLanguage(std::string_view name) {
  const LocalizationLanguage* language = Find(name);
  if (!language) {
    Debug::LogError(fmt::format("Localization: unknown language '{}'; the language stays '{}'", name, CurrentLanguage()));
    return false;
  }
  // The default is settled before comparing, so picking the language that would have been chosen
  // anyway does not count as a change.
  ChooseLanguage();
  // Find returns a pointer into the vector's storage, so the distance from its start is the index.
  const size_t index = static_cast<size_t>(language - languages.data());
  if (current == index) return true;
  // Set before raising, because listeners ask for translations and must get the new language.
  current = index;
  OnLocalize.Raise();
  return true;
}

std::string LocalizationTables::GetTranslation(std::string_view key) {
  // This may choose the language, which is why the method is not const, unlike TranslationIn.
  const std::string& code = CurrentLanguageCode();
  const auto table = tables.find(code);
  if (table == tables.end()) return {};
  const auto text = table->second.find(key);
  return text == table->second.end() ? std::string() : text->second;
}

// Works straight on the tables, without choosing or changing the current language. The maps'
// transparent comparison lets a string_view be looked up without making a string.
std::string LocalizationTables::TranslationIn(std::string_view code, std::string_view key) const {
  const auto table = tables.find(code);
  if (table == tables.end()) return {};
  const auto text = table->second.find(key);
  return text == table->second.end() ? std::string() : text->second;
}

std::vector<std::string> LocalizationTables::LocaleCodes(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const size_t end = locale.find_first_of(".@");
  const std::string_view base = locale.substr(0, end);
  if (base.empty() || base == "C" || base == "POSIX") return {};
  std::vector<std::string> codes{std::string(base)};
  const size_t underscore = base.find('_');
  // An underscore in first place would give an empty language code, so it adds nothing. A value
  // without an underscore gives one code.
  if (underscore != std::string_view::npos && underscore > 0) codes.emplace_back(base.substr(0, underscore));
  return codes;
}

// Accepts 1 to 32 characters. The cast matters because isalnum is undefined for negative char
// values.
bool LocalizationTables::IsValidCode(std::string_view code) {
  return !code.empty() && code.size() <= 32 && std::all_of(code.begin(), code.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

const LocalizationLanguage* LocalizationTables::Find(std::string_view name) const {
  for (const LocalizationLanguage& language : languages)
    if (language.name == name) return &language;
  return nullptr;
}

void LocalizationTables::ChooseLanguage() {
  // A choice once made is kept, so setting the system locale later has no effect until the
  // language list is replaced.
  if (current || languages.empty()) return;
  if (!systemLocale) {
    const char* lang = std::getenv("LANG");
    systemLocale = lang ? lang : "";
  }
  // Codes form the outer loop, so the more specific one wins over list order. With en, es, es_MX
  // listed, "es_MX.UTF-8" gives index 2, while "es_ES.UTF-8" finds no es_ES and gives index 1.
  for (const std::string& code : LocaleCodes(*systemLocale))
    for (size_t i = 0; i < languages.size(); ++i)
      if (SameCode(languages[i].code, code)) {
        current = i;
        return;
      }
  // Neither this fallback nor a match above raises OnLocalize, since a first choice is not a
  // change.
  current = 0;
}

namespace {
// Returns a reference to the pointer, so Scope can both read and replace it.
LocalizationTables*& Installed() {
  static LocalizationTables* installed = nullptr;
  return installed;
}
}  // namespace

// Scopes nest by remembering what was installed before, so they must end in reverse order, and the
// tables must outlive their scope.
Localization::Scope::Scope(LocalizationTables& tables) : previous(Installed()) { Installed() = &tables; }
Localization::Scope::~Scope() { Installed() = previous; }

bool Localization::HasTables() { return Installed() != nullptr; }

LocalizationTables& Localization::Tables() {
  if (Installed()) return *Installed();
  // One shared instance stands in for the process. A listener added to it does not move to tables
  // installed later.
  static LocalizationTables empty;
  return empty;
}

}  // namespace Engine
