// Localization service: translations of the package's current language, untranslated keys marked
// and listed once, and the level's numbering of languages.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowSceneTest.h"
#include "flow/services/localization/ILocalizeObject.h"
#include "flow/services/localization/LocalizationService.h"
#include "flow/services/localization/LocalizeObject.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/localization/LocalizedText.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Game {
namespace {

class LocalizationServiceTest : public Testing::FlowSceneTest {
 public:
  // Declared before the scope that refers to it, so the tables outlive the scope.
  Engine::LocalizationTables tables;
  Engine::Localization::Scope scope{tables};
  LocalizationService* service = nullptr;

  LocalizationServiceTest() {
    tables.ReadLanguages(R"({"languages": [{"name": "English", "code": "en"}, {"name": "Spanish", "code": "es"},
                                           {"name": "Galician", "code": "gl"}]})",
                         "languages.json");
    tables.SetSystemLocale("fr_FR.UTF-8");  // not a language of the level: English, the first
    tables.SetTranslation("en", "menu_play", "Play");
    tables.SetTranslation("es", "menu_play", "Jugar");
    // "menu_quit" gets no Spanish text, which makes it a key that exists in one language and is
    // missing in another.
    tables.SetTranslation("en", "menu_quit", "Quit");
    // Galician is in the package but not in the service's list; "Catalan" the other way round.
    Build(R"({"objects": [{"name": "Localization", "components": [{"type": "LocalizationService", "languages": [
        {"languageID": 0, "languageName": "English"}, {"languageID": 1, "languageName": "Spanish"},
        {"languageID": 5, "languageName": "Catalan"}, {"languageID": 1, "languageName": "Spanish again"}]}]}]})");
    service = &At<LocalizationService>("Localization");
  }
};

TEST_F(LocalizationServiceTest, translates_and_marks_untranslated_keys_listing_each_once_in_order) {
  EXPECT_EQ(service->GetLocalizedText("menu_play"), "Play");
  EXPECT_EQ(service->GetLocalizedText("door_locked"), "door_locked - NT -");
  EXPECT_EQ(service->GetLocalizedText("menu_title"), "menu_title - NT -");
  // Asking for the same missing key again returns the same marked text but adds no second entry to
  // the list.
  EXPECT_EQ(service->GetLocalizedText("door_locked"), "door_locked - NT -");
  // An empty key is returned as it is, neither marked nor listed as missing.
  EXPECT_EQ(service->GetLocalizedText(""), "");
  EXPECT_EQ(service->TextsMissing(), (std::vector<std::string>{"door_locked", "menu_title"}));

  EXPECT_TRUE(service->ExistsTranslation("menu_quit"));
  EXPECT_FALSE(service->ExistsTranslation("door_locked"));
  EXPECT_FALSE(service->ExistsTranslation(""));

  // Two entries of the service's list have id 1; the first one, "Spanish", is taken.
  service->SetLanguage(1);
  EXPECT_EQ(service->CurrentLanguage(), "Spanish");
  EXPECT_EQ(service->GetLocalizedText("menu_play"), "Jugar");
  EXPECT_EQ(service->GetLocalizedText("menu_quit"), "menu_quit - NT -");  // no fallback to another language
  // A key counts as missing when the current language lacks it, even though English has a text for
  // it.
  EXPECT_EQ(service->TextsMissing().back(), "menu_quit");
}

TEST_F(LocalizationServiceTest, numbers_languages_by_the_first_entry_with_that_exact_name_and_0_for_none) {
  EXPECT_EQ(service->GetLanguageID("Spanish"), 1);
  EXPECT_EQ(service->GetLanguageID("Catalan"), 5);
  // The comparison is case-sensitive. 0 is also the id of English, so a result of 0 does not tell
  // an unknown name from English.
  EXPECT_EQ(service->GetLanguageID("spanish"), 0);
  // The package knows Galician, but ids come only from the service's own list.
  EXPECT_EQ(service->GetLanguageID("Galician"), 0);
  EXPECT_EQ(service->GetLanguageID(""), 0);
}

TEST_F(LocalizationServiceTest, an_id_without_entry_or_a_name_the_package_lacks_keeps_the_language) {
  EXPECT_EQ(service->CurrentLanguage(), "English");
  service->SetLanguage(1);
  // Spanish is selected first so that keeping the language can be told apart from falling back to
  // English. Id 9 fails in the service's list, while id 5 is found there and its name is then
  // refused by the package; each case logs its own message.
  service->SetLanguage(9);
  EXPECT_EQ(service->CurrentLanguage(), "Spanish");
  EXPECT_TRUE(log.Contains("LocalizationService: no language has id 9; the language stays 'Spanish'")) << log.Text();
  service->SetLanguage(5);  // Catalan: listed by the service, unknown to the package
  EXPECT_EQ(service->CurrentLanguage(), "Spanish");
  EXPECT_TRUE(log.Contains("Localization: unknown language 'Catalan'"));
}

TEST_F(LocalizationServiceTest, a_localize_object_marks_its_object_and_leaves_the_text_to_the_package) {
  // Adds to the scene built by the constructor; `service` is still used further down. The
  // "localize" reference names the id "text", which belongs to the LocalizedText component on the
  // same object.
  Build(R"({"objects": [{"name": "Title", "components": [{"type": "Text", "text": "?"},
      {"type": "LocalizedText", "id": "text", "term": "menu_play"}, {"type": "LocalizeObject", "localize": {"ref": "text"}}]}]})");
  Step();
  Engine::GameObject& title = Find("Title");
  ASSERT_NE(title.GetComponent<ILocalizeObject>(), nullptr);
  EXPECT_EQ(At<LocalizeObject>("Title").Localize(), title.GetComponent<Engine::LocalizedText>());
  // The placeholder "?" has been replaced by the English text during the step.
  EXPECT_EQ(title.GetComponent<Engine::Text>()->GetText(), "Play");
  service->SetLanguage(1);
  // No step is needed here: changing the language updates the text at once.
  EXPECT_EQ(title.GetComponent<Engine::Text>()->GetText(), "Jugar");
}

}  // namespace
}  // namespace Orvalis::Game
