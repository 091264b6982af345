/*
 * Writes the hints screen as JSON text and builds it into a running scene with a real mediator,
 * loader and record service. Small functions each return one piece of the text, and larger ones
 * nest them, up to the whole scene. Components refer to each other by full object path, so a name
 * must agree wherever it is used. The scene class loads the catalogue, creates and binds the
 * services, and only then builds the text, because the screen's components need those services. On
 * return the screen is initialized and the game counts as playing.
 */
#pragma once
// The hints screen built as a level builds it: the catalogue of tests/fixtures/hints (a knife and
// a rope; a drawer that needs the knife and the window, and the window), the hints mediator with
// its record service, the screen with its loader, two tabs, two lists and both detail panes with
// every section and save module, a popup that keeps its messages and the hints service.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HintsFixture.h"
#include "core/data/HintDataSaveLoadService.h"
#include "core/data/HintsMediator.h"
#include "core/utils/IOrvalisFactory.h"
#include "hints/screen/HintsUIView.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/widgets/Button.h"
#include "screens/modal/IPopupUIView.h"

namespace Orvalis::Testing {

// Passes prefab creation on to the test's container, so list entries made by the loader come from
// the same container as the rest of the scene. It keeps a reference only, and the container must
// outlive it.
class ContainerFactory final : public Utils::IOrvalisFactory {
 public:
  explicit ContainerFactory(Engine::DiContainer& container) : container(container) {}
  Engine::GameObject& InstantiatePrefab(const Engine::ObjectTemplate& prefab) override {
    return container.InstantiatePrefab(prefab);
  }

 private:
  Engine::DiContainer& container;
};

// Keeps the message keys of every popup it is asked to show, and answers at once.
class KeptPopup final : public Views::View, public Views::IPopupUIView {
 public:
  std::vector<std::string> messages;
  static void Reflect(Engine::TypeBuilder<KeptPopup>& t) { t.Base<Views::View>(); }
  // The accept text is joined to the last key: keys "a" and "b" with accept "ok" are kept as "a"
  // and "b / ok". The task is already complete on return, so the caller goes on without a step.
  Engine::Task<bool> ShowAcceptPopUp(std::optional<std::vector<std::string>> keys, std::string accept,
                                     Engine::CancellationToken) override {
    if (keys) messages.insert(messages.end(), keys->begin(), keys->end());
    messages.back() += " / " + accept;
    return Engine::Task<bool>::FromResult(true);
  }
  // Answers as if accepted and keeps nothing, so these popups leave no trace in messages.
  Engine::Task<bool> ShowAcceptCancelPopUp(std::optional<std::vector<std::string>>, std::string, std::string,
                                           Engine::CancellationToken) override {
    return Engine::Task<bool>::FromResult(true);
  }
};

namespace HintsScreenLayout {

// The name may itself be a path: pane "ItemPane" and name "Cheat/Use" give
// "UI/Hints/ItemPane/Cheat/Use".
inline std::string Path(const std::string& pane, const std::string& name) { return "UI/Hints/" + pane + "/" + name; }
// Wraps a path as the reference object that component fields expect. The text is not escaped, so a
// path must hold no quotes or backslashes.
inline std::string At(const std::string& path) { return R"({"path": ")" + path + R"("})"; }

// Holders named H0.. under the section, each an image and a button in a canvas group.
inline std::string Holders(const std::string& section, int count, bool withButton, std::string& records) {
  // Two texts grow together: the child objects, which are returned, and the records that point at
  // them, which go out through the last parameter. For section S and count 2 the records name S/H0
  // and S/H1.
  std::string children;
  for (int i = 0; i < count; ++i) {
    const std::string name = "H" + std::to_string(i);
    const std::string path = section + "/" + name;
    // Each child opens with a comma, because the list is placed after the Unlock child in Section.
    children += R"(, {"name": ")" + name + R"(", "components": [{"type": "CanvasGroup"}, {"type": "Image"})" +
                (withButton ? R"(, {"type": "Button"})" : "") + "]}";
    // The records form an array of their own, so the comma is left out before the first. Sprite
    // holder, content and button all refer to the same object, which carries the matching
    // components.
    records += std::string(i ? ", " : "") + R"({"spriteHolder": )" + At(path) + R"(, "content": )" + At(path) +
               (withButton ? R"(, "button": )" + At(path) : "") + "}";
  }
  return children;
}

// One section of a pane: an object with its view and its save module side by side, and an Unlock
// button as first child. Extra fields and children are appended to lists that already have an
// entry, so each must be empty or begin with a comma.
inline std::string Section(const std::string& pane, const std::string& name, const std::string& type,
                           const std::string& save, const std::string& fields, const std::string& children = "") {
  const std::string path = Path(pane, name);
  return R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"(", "unlockButton": )" +
         At(path + "/Unlock") + R"(, "unlockContentAudioName": "Unlock")" + fields + R"(}, {"type": ")" + save +
         R"("}], "children": [{"name": "Unlock", "components": [{"type": "Button"}]})" + children + "]}";
}

inline std::string Radar(const std::string& pane, const std::string& name, const std::string& save) {
  // The checkbox widget and its button sit on one object, so this path serves both the view's
  // reference and the widget's reference to its own button.
  const std::string check = Path(pane, name) + "/Check";
  return Section(pane, name, "HintRadarView", save,
                 R"(, "textElementTempBlocked": "radar_blocked", "radarCheckbox": )" + At(check),
                 R"(, {"name": "Check", "components": [{"type": "Button"}, {"type": "CustomCheckboxWidget", "button": )" +
                     At(check) + "}]}");
}

// kind: "Item" or "Puzle".
inline std::string Pane(const std::string& kind) {
  const std::string pane = kind + "Pane";
  // Picks the names in which the two panes differ. The item pane links to puzzles alone, while the
  // puzzle pane links to items and puzzles, so its view type, holder field and sound field change
  // with it.
  const bool item = kind == "Item";
  std::string iconRecords, linkedRecords;
  // Both Holders calls must come before the return expression, which reads the record strings they
  // fill. Locations have no buttons; linked entries can be clicked and do.
  const std::string iconSlots = Holders(Path(pane, "Locations"), 3, false, iconRecords);
  const std::string linkedSlots = Holders(Path(pane, "Linked"), 3, true, linkedRecords);
  // Common start of the save module types; for the item pane the description's becomes
  // "SaveHintItemModuleDescription".
  const std::string save = "SaveHint" + kind + "Module";
  const std::string linkedField = item ? "puzlesView" : "itemsAndPuzlesView";
  // The module names its six sections by path before they appear in the text. Renaming a section
  // therefore means changing it both here and in the Section call further down.
  return R"({"name": ")" + pane + R"(", "components": [{"type": "CanvasGroup"}, {"type": "Hint)" + kind +
         R"(Module", "descriptionView": )" + At(Path(pane, "Description")) + R"(, "locationsView": )" +
         At(Path(pane, "Locations")) + R"(, ")" + linkedField + R"(": )" + At(Path(pane, "Linked")) +
         R"(, "cheatView": )" + At(Path(pane, "Cheat")) + R"(, "radarView": )" + At(Path(pane, "Radar")) +
         R"(, "advancedRadarView": )" + At(Path(pane, "Advanced")) + R"(}], "children": [)" +
         Section(pane, "Description", "HintTextView", save + "Description",
                 R"(, "textMesh": )" + At(Path(pane, "Description/Text")),
                 R"(, {"name": "Text", "components": [{"type": "Text"}]})") +
         ", " + Section(pane, "Locations", "HintImagesView", save + "Locations", R"(, "images": [)" + iconRecords + "]", iconSlots) +
         ", " +
         Section(pane, "Linked", item ? "HintPuzlesView" : "HintItemsAndPuzlesView", save + (item ? "Puzles" : "Items"),
                 std::string(R"(, ")") + (item ? "puzleHolders" : "itemHolders") + R"(": [)" + linkedRecords +
                     R"(], ")" + (item ? "clickedPuzleSoundName" : "clickedItemSoundName") + R"(": "Click")",
                 linkedSlots) +
         ", " +
         Section(pane, "Cheat", "HintCheatView", save + "Cheater",
                 R"(, "textElementTempBlocked": "cheat_blocked", "cheatButton": )" + At(Path(pane, "Cheat/Use")),
                 R"(, {"name": "Use", "components": [{"type": "Button"}]})") +
         ", " + Radar(pane, "Radar", save + "Radar1") + ", " + Radar(pane, "Advanced", save + "Radar2") + "]}";
}

// A vertical scroll list. The name is also the last part of its path, so "Items" yields
// "UI/Hints/Items/Viewport/Content", the parent under which Scene tells the loader to put item
// entries. Viewport and content both start at 200 by 100.
inline std::string List(const std::string& name) {
  const std::string path = "UI/Hints/" + name;
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
      {"type": "ScrollRect", "vertical": true, "viewport": )" + At(path + "/Viewport") + R"(, "content": )" +
         At(path + "/Viewport/Content") + R"(}],
    "children": [{"name": "Viewport", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]}]}]}]})";
}

// The screen and its loader are components of the same object, so the screen's loader reference is
// simply "UI/Hints". The names Puzles and Items occur twice, as tabs under Tabs and as lists under
// Hints, and only the full path tells them apart. Option 0 is the puzzles tab and option 1 the
// items tab.
inline std::string Scene() {
  return R"({"objects": [{"name": "Service", "components": [{"type": "HintsService"}]},
   {"name": "UI", "children": [{"name": "Hints", "components": [{"type": "CanvasGroup"},
      {"type": "HintsUIView", "closeButton": )" + At("UI/Hints/Close") + R"(, "optionsWidget": )" + At("UI/Hints/Tabs") +
         R"(, "hintsLoader": )" + At("UI/Hints") + R"(, "itemModule": )" + At("UI/Hints/ItemPane") +
         R"(, "puzleModule": )" + At("UI/Hints/PuzlePane") + R"(, "characterIcon": )" + At("UI/Hints/Character") + R"(},
      {"type": "HintsUILoader",
       "itemsConfig": {"scroll": )" + At("UI/Hints/Items") + R"(, "prefab": "prefabs/ItemEntry.json", "parent": )" +
         At("UI/Hints/Items/Viewport/Content") + R"(},
       "puzlesConfig": {"scroll": )" + At("UI/Hints/Puzles") + R"(, "prefab": "prefabs/PuzleEntry.json", "parent": )" +
         At("UI/Hints/Puzles/Viewport/Content") + R"(}}],
    "children": [
      {"name": "Close", "components": [{"type": "Button"}]},
      {"name": "Character", "components": [{"type": "Image"}]},
      {"name": "Tabs", "components": [{"type": "OptionSelectionWidget", "propertyName": "HintsTab",
         "options": [)" + At("UI/Hints/Tabs/Puzles") + ", " + At("UI/Hints/Tabs/Items") + R"(]}],
       "children": [
         {"name": "Puzles", "components": [{"type": "Button"}, {"type": "SelectOptionsButtonSource", "optionValue": 0,
            "button": )" + At("UI/Hints/Tabs/Puzles") + R"(}]},
         {"name": "Items", "components": [{"type": "Button"}, {"type": "SelectOptionsButtonSource", "optionValue": 1,
            "button": )" + At("UI/Hints/Tabs/Items") + R"(}]}]},
      )" + List("Puzles") + ", " + List("Items") + ", " + Pane("Puzle") + ", " + Pane("Item") + R"(]}]}]})";
}

}  // namespace HintsScreenLayout

class HintsScreenScene : public HintsSceneTest {
 public:
  // Made after the base class, whose container it refers to.
  ContainerFactory factory{container};
  // These three pointers do not own anything: the components belong to their game objects and are
  // set in the constructor body.
  Data::HintDataSaveLoadService* records = nullptr;
  Data::HintsMediator* mediator = nullptr;
  KeptPopup* popup = nullptr;

  // `stored` is put under "HintsData" first, as a previous run leaves it.
  explicit HintsScreenScene(const std::string& catalogueFile = "assets/Catalogue.json", const std::string& stored = "") {
    // Has to be written before the record service exists, so that it finds the data as if from an
    // earlier run. The base fixture's scope directs the preferences to a temporary folder. An
    // empty string writes no key at all.
    if (!stored.empty()) Engine::PlayerPrefs::SetString("HintsData", stored);
    // Replaces the level before anything is loaded, so the catalogue and the entry prefabs both
    // come from the fixture folder.
    level = Engine::LevelLoader::Open(std::string(BRASK_SOURCE_DIR) + "/tests/fixtures/hints");
    std::shared_ptr<Engine::DataAsset> catalogue = level.Assets().Load(catalogueFile);
    // Declared outside the block because the object is needed again for injection, after the
    // construction scope has closed.
    Engine::GameObject* holder = nullptr;
    {
      Engine::Runtime::ConstructionScope building(runtime);
      holder = &Create("Mediator");
      // Created before the mediator, which takes it as a constructor argument.
      records = &holder->AddComponent<Data::HintDataSaveLoadService>();
      mediator = &holder->AddComponent<Data::HintsMediator>(records, catalogue);
      popup = &Create("Popup").AddComponent<KeptPopup>();
    }
    // Bound before the scene is built, so the screen's components can be given the mediator and
    // the factory.
    container.Bind<Data::IHintsMediator>().FromInstance(static_cast<Data::IHintsMediator&>(*mediator));
    container.Bind<Utils::IOrvalisFactory>().FromInstance(static_cast<Utils::IOrvalisFactory&>(factory));
    localization->texts = {{"knife_dsc", "A sharp knife."}, {"rope_dsc", "A long rope."},
                           {"drawer_dsc", "A locked drawer."}, {"window_dsc", "A stuck window."}};
    Build(HintsScreenLayout::Scene());
    // The holder and the popup were created by hand and are no part of the built text, so they are
    // injected explicitly, once the bindings are in place.
    container.InjectGameObject(*holder);
    container.InjectGameObject(popup->gameObject());
    // The screen can only be looked up after the build, so the canvas gets its views here and not
    // with the other set-up.
    canvas->views = {&Get<Views::HintsUIView>("UI/Hints"), popup};
    settings->SetIsPlaying(true);
    Step();
    StepSeconds(0.2);  // the mediator initializes the screen 100 ms after its start
  }
};

}  // namespace Orvalis::Testing
