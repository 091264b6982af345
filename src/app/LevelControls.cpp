/*
 * Lists how a player works the controls found in a level, without playing it. Each manifest scene,
 * and each template among the other data files, is built, searched and discarded. The search looks
 * at the components of every object it visits: an input controller becomes a scheme with its
 * controls in words, and an object with a Selectable becomes a pressable. Files that cannot be
 * read add a line to the problems, and the listing carries on with what is left.
 */
#include "app/LevelControls.h"

#include <set>

#include <fmt/format.h>

#include "app/LevelFiles.h"
#include "input/IGameInputController.h"
#include "input/IGameInputView.h"
#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "input/controls/GameInputKeyboardView.h"
#include "input/controls/GameLookInputPC.h"
#include "input/controls/GameMovementInputPC.h"
#include "core/views/View.h"
#include "platform/StandardSystems.h"
#include "platform/core/Debug.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/assets/Resources.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/templates/Prefab.h"
#include "platform/level/templates/TemplateCache.h"
#include "platform/input/KeyCode.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/ui/widgets/Selectable.h"

namespace brask::app {
namespace {

namespace fs = std::filesystem;
namespace In = Orvalis::Game::Input;

// Walks up from the object and puts each parent's name in front: a Fire under Panel under Canvas
// gives Canvas/Panel/Fire.
std::string PathOf(const Engine::GameObject& object) {
  std::string path = object.Name();
  for (const Engine::Transform* t = object.transform().Parent(); t; t = t->Parent())
    path = t->gameObject().Name() + "/" + path;
  return path;
}

// How a discrete control is worked: its key on the keyboard scheme, a touch at its path otherwise.
std::string HowToUse(In::IGameInputView* view) {
  // The view interface is not itself a component, so this casts across to the object's other base.
  // A null view gives null here and ends in an empty answer.
  auto* component = dynamic_cast<Engine::Component*>(view);
  if (!component) return {};
  // Tested before the touch wording, since a keyboard view is a component as well and would
  // otherwise be listed as something to touch.
  if (auto* key = dynamic_cast<In::GameInputKeyboardView*>(view))
    return fmt::format("key {}", Engine::KeyName(key->Key()));
  return fmt::format("touch {}", PathOf(component->gameObject()));
}

LevelControls::Scheme Describe(const std::string& file, const Engine::Component& component,
                               const In::IGameInputController& scheme) {
  // The list of controls starts empty and is filled below in a fixed order: move, look, then the
  // discrete ones.
  LevelControls::Scheme out{file, PathOf(component.gameObject()), std::string(component.TypeName()), {}};
  // A scheme that finds its stick and look area among its controls only once it wakes.
  In::IGameMovementInputView* move = scheme.MovementInput();
  In::IGameLookInputView* look = scheme.LookInput();
  // Fills only what the scheme left null, with the first view of the right kind; a stick or look
  // area it already names is kept.
  for (Orvalis::Views::View* view : scheme.InputViews()) {
    if (!move) move = dynamic_cast<In::IGameMovementInputView*>(view);
    if (!look) look = dynamic_cast<In::IGameLookInputView*>(view);
  }
  if (move) {
    // The keyboard mover gets fixed words, as no key is read from it. Another mover is named by
    // the path of its object, and one that is no component is left out.
    if (dynamic_cast<In::GameMovementInputPC*>(move)) out.controls.push_back({"move", "keys W A S D"});
    else if (auto* c = dynamic_cast<Engine::Component*>(move))
      out.controls.push_back({"move", fmt::format("drag {}", PathOf(c->gameObject()))});
  }
  if (look) {
    // The same order of tests as for moving: the mouse view first, then a path to drag on.
    if (dynamic_cast<In::GameLookInputPC*>(look)) out.controls.push_back({"look", "mouse"});
    else if (auto* c = dynamic_cast<Engine::Component*>(look))
      out.controls.push_back({"look", fmt::format("drag {}", PathOf(c->gameObject()))});
  }
  // The order here is the order of the listing. A new discrete control needs a line in this table
  // to be shown.
  const std::pair<const char*, In::IGameInputView*> discrete[] = {
      {"interact", scheme.InteractInputView()},
      {"drop", scheme.DropItemInputView()},
      {"shoot", scheme.ShootWeaponInputView()},
      {"watch an ad", scheme.RewardedVideoAdView()},
      {"action", scheme.ActionButtonInputView()},
      {"hints", scheme.HintInputView()},
      {"stand up", scheme.StandUpInputView()},
      {"crouch", scheme.BendDownInputView()},
      {"hide", scheme.HidingPlaceInputView()},
      {"leave the hiding place", scheme.ExitHidingPlaceInputView()},
      {"pause", scheme.PauseGameInputView()},
      {"diary", scheme.OpenDiaryInputView()},
      {"trap", scheme.TrapInputView()},
      {"cheat", scheme.CheaterInputView()},
  };
  for (const auto& [action, view] : discrete) {
    // A scheme without this control returned a null view, so the action gets no line.
    const std::string how = HowToUse(view);
    if (!how.empty()) out.controls.push_back({action, how});
  }
  return out;
}

void Collect(LevelControls& controls, const std::string& file, Engine::Scene& scene) {
  for (Engine::GameObject* root : scene.GetRootGameObjects()) {
    root->VisitHierarchy(
        [&](Engine::GameObject& object) {
          // An object may hold several controllers, and each one becomes a scheme of its own.
          for (const auto& component : object.Components()) {
            if (auto* scheme = dynamic_cast<In::IGameInputController*>(component.get()))
              controls.schemes.push_back(Describe(file, *component, *scheme));
          }
          // Independent of the schemes: an on-screen control that also has a Selectable appears in
          // both lists. The object is added once, however many selectables it holds.
          if (object.GetComponent<Engine::Selectable>()) controls.pressables.push_back({file, PathOf(object)});
        },
        true);
  }
}

}  // namespace

LevelControls ListControls(const fs::path& folder) {
  LevelControls controls;
  // Reading a level writes its faults on the log; `brask check` lists them, this listing does not.
  Engine::Debug::Sink previousSink = Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
  // Restores the log on every way out, exceptions included.
  struct RestoreSink {
    Engine::Debug::Sink sink;
    ~RestoreSink() { Engine::Debug::SetSink(std::move(sink)); }
  } restoreSink{std::move(previousSink)};

  // The tables come before the runtime so that they are still there when the runtime and its
  // systems are destroyed.
  Engine::LocalizationTables localization;
  Engine::Localization::Scope localizationScope(localization);
  Engine::Runtime runtime;
  Engine::StandardSystems systems(runtime);
  try {
    Engine::LevelLoader level = Engine::LevelLoader::Open(folder);
    Engine::Resources::Scope resources(level.Assets());
    std::set<std::string> scenes;
    for (const auto& entry : level.Manifest().Scenes()) {
      // Remembered so that the sweep over the data files does not open this scene again.
      scenes.insert(entry.path);
      // The first callback fills the scene and the second reads it, since the objects are gone
      // once the scene is discarded.
      BuildAndDiscard(
          runtime, entry.name,
          [&](Engine::Scene& scene) {
            // Caught here so that a faulty scene adds a line and the next one is still listed.
            try {
              level.BuildScene(scene, entry.path);
            } catch (const Engine::LevelDataError& e) {
              controls.problems.push_back(e.what());
            }
          },
          [&](Engine::Scene& scene) { Collect(controls, entry.path, scene); });
    }
    for (const std::string& file : DataFiles(folder)) {
      if (scenes.count(file)) continue;
      nlohmann::json json;
      try {
        // The file is parsed only to tell its kind; the template cache is given the path.
        json = Engine::ParseLevelJson(Engine::ReadLevelFile(folder / file, file, folder), file);
      } catch (const Engine::LevelDataError& e) {
        controls.problems.push_back(e.what());
        continue;
      }
      // Scenes that the manifest does not name are passed over here, along with assets and other
      // files.
      if (KindOf(json) != FileKind::Template) continue;
      // A template that gives no prefab adds no controls.
      if (auto prefab = level.Templates().Load(file))
        BuildAndDiscard(
            runtime, file, [&](Engine::Scene& scene) { prefab->Build(scene, nullptr); },
            [&](Engine::Scene& scene) { Collect(controls, file, scene); });
    }
  } catch (const Engine::LevelDataError& e) {
    // Reached when the level cannot be opened, for one. Whatever was collected before the failure
    // is still returned.
    controls.problems.push_back(e.what());
  }
  return controls;
}

}  // namespace brask::app
