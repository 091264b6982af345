// Localization tables: loading a level's languages and tables, the first language from the
// system locale, lookups, language changes, bad data, and the text component.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/widgets/Text.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// The parent folders come first because an ofstream creates none and would fail without a word.
// The temporary stream closes at the end of its statement, so the text is on disk before a loader
// reads it, and a second write replaces the first.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A level folder with four languages whose tables have deliberate gaps: Spanish holds an empty
// menu_quit, Brazilian Portuguese lacks that key, and plain Portuguese has no texts at all. The
// files go with the TempFolder member, so the object must live until the tables are loaded.
class LocalizationFolder {
 public:
  Testing::TempFolder level;
  LocalizationFolder() {
    // The order matters. English comes first and so is the fallback, and pt-BR stands before pt,
    // so a pt_PT locale must pass over it to reach the plain language.
    Write(level / "localization/languages.json",
          R"js({"languages": [{"name": "English", "code": "en"}, {"name": "Spanish", "code": "es"},
                {"name": "Portuguese (Brazil)", "code": "pt-BR"}, {"name": "Portuguese", "code": "pt"}]})js");
    Write(level / "localization/en.json", R"({"menu_play": "Play", "menu_quit": "Quit"})");
    Write(level / "localization/es.json", R"({"menu_play": "Jugar", "menu_quit": ""})");
    Write(level / "localization/pt-BR.json", R"({"menu_play": "Jogar"})");
    Write(level / "localization/pt.json", R"({})");
  }
};

// A locale string as the system would give it, and the name of the language it should select.
struct LocaleCase {
  const char* lang;
  const char* language;
};
class FirstLanguageTest : public testing::TestWithParam<LocaleCase> {};

// No language is chosen by hand here, so the result comes from the locale and the list alone.
TEST_P(FirstLanguageTest, is_the_locales_language_when_the_level_has_it_else_the_first_listed) {
  LocalizationFolder folder;
  LocalizationTables tables;
  tables.LoadFolder(folder.level.Path());
  tables.SetSystemLocale(GetParam().lang);
  EXPECT_EQ(tables.CurrentLanguage(), GetParam().language);
}

// An underscore matches the hyphen of a code, so pt_BR finds pt-BR. Where the territory has no
// entry the bare language counts: es_MX finds es. What follows '.' or '@' plays no part. French,
// which is not listed, and the C, POSIX and empty locales all end at English.
INSTANTIATE_TEST_SUITE_P(Locales, FirstLanguageTest,
                         testing::Values(LocaleCase{"es_ES.UTF-8", "Spanish"}, LocaleCase{"es", "Spanish"},
                                         LocaleCase{"es_MX.UTF-8@euro", "Spanish"},
                                         LocaleCase{"pt_BR.UTF-8", "Portuguese (Brazil)"},
                                         LocaleCase{"pt_PT.UTF-8", "Portuguese"}, LocaleCase{"fr_FR.UTF-8", "English"},
                                         LocaleCase{"C.UTF-8", "English"}, LocaleCase{"POSIX", "English"},
                                         LocaleCase{"", "English"}));

TEST(LocalizationTablesTest, translates_in_the_current_language_and_tells_listeners_of_a_change_once) {
  LogCapture log;
  LocalizationFolder folder;
  LocalizationTables tables;
  tables.LoadFolder(folder.level.Path());
  tables.SetSystemLocale("es_ES.UTF-8");
  int changes = 0;
  // Added after the locale is set, so the count covers just the explicit changes below.
  Subscription s = tables.OnLocalize.Add([&] { ++changes; });

  // es_ES selected Spanish. Lookups stay within that language: menu_quit is "Quit" in English, yet
  // the empty Spanish text gives an empty result and not the English one.
  EXPECT_EQ(tables.GetTranslation("menu_play"), "Jugar");
  EXPECT_EQ(tables.GetTranslation("menu_quit"), "");  // an empty text is no translation
  EXPECT_EQ(tables.GetTranslation("unknown"), "");
  EXPECT_EQ(tables.GetTranslation(""), "");

  // True means that the language is known, not that anything changed.
  EXPECT_TRUE(tables.SetCurrentLanguage("Spanish"));  // already current: nothing changes
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(tables.SetCurrentLanguage("English"));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tables.CurrentLanguageCode(), "en");
  EXPECT_EQ(tables.GetTranslation("menu_quit"), "Quit");

  // A refused name leaves the current language as it was and tells no listener.
  EXPECT_FALSE(tables.SetCurrentLanguage("english"));  // names are exact
  EXPECT_EQ(tables.CurrentLanguage(), "English");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(log.Contains("Localization: unknown language 'english'; the language stays 'English'")) << log.Text();
}

// Of the eight entries, those at 0, 4, 5 and 6 survive. Entry 1 has an unusable code, 2 has no
// name, 3 is a bare string and 7 repeats a name. Messages count entries from zero in the list as
// written, refused ones included. Spanish, German and Italian stay listed although none of them
// gets a usable table.
TEST(LocalizationTablesTest, bad_files_are_one_error_naming_the_file_and_the_rest_loads) {
  LogCapture log;
  Testing::TempFolder level;
  Write(level / "localization/languages.json", R"({"languages": [
      {"name": "English", "code": "en"}, {"name": "Escape", "code": "../../etc/passwd"}, {"code": "xx"},
      "French", {"name": "Spanish", "code": "es"}, {"name": "German", "code": "de"},
      {"name": "Italian", "code": "it"}, {"name": "English", "code": "en2"}]})");
  // The number costs just its own entry; menu_play from the same file is still found below.
  Write(level / "localization/en.json", R"({"menu_play": "Play", "count": 3})");
  // The \n is a real line break, which puts the doubled comma on the second line; the message is
  // expected to name that line.
  Write(level / "localization/es.json", "{\"menu_play\": \n \"Jugar\",,}");
  Write(level / "localization/it.json", R"(["not", "an", "object"])");
  // de.json is missing.
  LocalizationTables tables;
  tables.LoadFolder(level.Path());

  std::vector<std::string> names;
  for (const LocalizationLanguage& language : tables.Languages()) names.push_back(language.name);
  EXPECT_EQ(names, (std::vector<std::string>{"English", "Spanish", "German", "Italian"}));
  // A code becomes part of a table's file name, so one with dots and slashes would lead out of the
  // level's folder.
  EXPECT_TRUE(log.Contains("code '../../etc/passwd' may hold only letters, digits, '-' and '_'")) << log.Text();
  EXPECT_TRUE(log.Contains("localization/languages.json: languages[2] needs a non-empty 'name' and a 'code'"));
  EXPECT_TRUE(log.Contains("localization/languages.json: languages[3] needs"));
  EXPECT_TRUE(log.Contains("localization/languages.json: languages[7] 'English' repeats a name or code"));
  EXPECT_TRUE(log.Contains("localization/en.json: the text of 'count' is not a string; skipped"));
  EXPECT_TRUE(log.Contains("localization/es.json:2:")) << log.Text();
  EXPECT_TRUE(log.Contains("malformed JSON"));
  EXPECT_TRUE(log.Contains("localization/de.json: file not found"));
  EXPECT_TRUE(log.Contains("localization/it.json: expected an object of keys and texts"));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Error) << line.text;

  tables.SetSystemLocale("en_GB.UTF-8");
  EXPECT_EQ(tables.GetTranslation("menu_play"), "Play");
  EXPECT_TRUE(tables.SetCurrentLanguage("Spanish"));
  // Spanish can be chosen, but its text is empty even though menu_play stood before the syntax
  // error: nothing is kept from a file that fails to parse.
  EXPECT_EQ(tables.GetTranslation("menu_play"), "");
}

TEST(LocalizationTablesTest, a_malformed_language_list_or_no_folder_leaves_no_languages) {
  LogCapture log;
  Testing::TempFolder level;
  LocalizationTables tables;
  // A level without a localization folder is a normal case, so it logs nothing, and lookups give
  // empty texts.
  tables.LoadFolder(level.Path());
  EXPECT_TRUE(tables.Languages().empty());
  EXPECT_EQ(tables.CurrentLanguage(), "");
  EXPECT_EQ(tables.GetTranslation("menu_play"), "");
  EXPECT_TRUE(log.Lines().empty()) << log.Text();

  // Once the file exists its shape counts: 'languages' is an object here instead of an array,
  // which is an error.
  Write(level / "localization/languages.json", R"({"languages": {"name": "English"}})");
  tables.LoadFolder(level.Path());
  EXPECT_TRUE(tables.Languages().empty());
  EXPECT_TRUE(log.Contains("localization/languages.json: expected an object with a 'languages' array"));

  // The table itself is well formed, but the failed list left no language for it to belong to. The
  // last argument is the name shown in the message.
  tables.ReadTable("en", R"({"a": "b"})", "extra.json");
  EXPECT_TRUE(log.Contains("extra.json: unknown language 'en'; its table is not loaded"));
}

TEST(LocalizationTablesTest, with_none_installed_an_empty_set_stands_in) {
  // The test needs a process with no tables installed; a scope still alive from elsewhere would
  // make the rest meaningless.
  ASSERT_FALSE(Localization::HasTables());
  EXPECT_EQ(Localization::Tables().GetTranslation("menu_play"), "");
  LocalizationTables tables;
  {
    // The tables are installed for the life of the scope, and leaving the braces takes them out
    // again. They are declared before it, so they outlive it.
    Localization::Scope scope(tables);
    EXPECT_EQ(&Localization::Tables(), &tables);
  }
  EXPECT_FALSE(Localization::HasTables());
}

// Member order matters: the scope is built from the tables and, being declared after them, is
// destroyed first, so the installed set never outlives its object. The texts are set from memory,
// without files.
class LocalizedTextTest : public Testing::SceneTest {
 public:
  LocalizationTables tables;
  Localization::Scope scope{tables};
  LocalizedTextTest() {
    tables.ReadLanguages(R"({"languages": [{"name": "English", "code": "en"}, {"name": "Spanish", "code": "es"}]})",
                         "languages.json");
    tables.SetSystemLocale("en_US.UTF-8");
    tables.SetTranslation("en", "menu_play", "Play");
    tables.SetTranslation("es", "menu_play", "Jugar");
  }
};

TEST_F(LocalizedTextTest, shows_its_terms_text_when_enabled_and_on_every_language_change) {
  Scene& loaded = LoadSceneJson(R"({"objects": [
    {"name": "Play", "components": [{"type": "Text", "text": "placeholder"}, {"type": "LocalizedText", "term": "menu_play"}]},
    {"name": "Untranslated", "components": [{"type": "Text", "text": "placeholder"}, {"type": "LocalizedText", "term": "nope"}]}
  ]})");
  Step();
  // A name that is not found gives "?", so a missing object shows up as a failed comparison
  // instead of a null access.
  auto text = [&](std::string_view name) {
    for (GameObject* root : loaded.GetRootGameObjects())
      if (root->Name() == name) return root->GetComponent<Text>()->GetText();
    return std::string("?");
  };
  EXPECT_EQ(text("Play"), "Play");
  // An unknown term translates to an empty text, and the component then leaves what the Text
  // already shows.
  EXPECT_EQ(text("Untranslated"), "placeholder");

  // No step follows, so the new text must be in place by the time this call returns.
  tables.SetCurrentLanguage("Spanish");
  EXPECT_EQ(text("Play"), "Jugar");
  EXPECT_EQ(text("Untranslated"), "placeholder");
}

}  // namespace
}  // namespace Engine
