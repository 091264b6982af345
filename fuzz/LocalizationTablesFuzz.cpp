// Feeds arbitrary bytes to the localization table readers as a language list, as a language's
// table and as a locale value, then looks keys up. Nothing may throw; any exception escaping, or
// any sanitizer report, is a finding.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/localization/LocalizationTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = [] {
    Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)silenced;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The bytes as the language list, and as every table it lists.
  Engine::LocalizationTables listed;
  listed.SetSystemLocale(std::string(text.substr(0, 32)));
  listed.ReadLanguages(text, "languages.json");
  for (const Engine::LocalizationLanguage& language : std::vector<Engine::LocalizationLanguage>(listed.Languages())) {
    listed.ReadTable(language.code, text, "table.json");
    listed.SetCurrentLanguage(language.name);
  }
  listed.GetTranslation(listed.CurrentLanguage());

  // The bytes as one table of a known language, then looked up by themselves.
  Engine::LocalizationTables tables;
  tables.ReadLanguages(R"({"languages": [{"name": "English", "code": "en"}]})", "languages.json");
  tables.SetSystemLocale(std::string(text));
  tables.ReadTable("en", text, "en.json");
  tables.GetTranslation(text);
  tables.SetCurrentLanguage(text);
  Engine::LocalizationTables::LocaleCodes(text);
  return 0;
}
