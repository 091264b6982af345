/*
 * Builds a full input scene from JSON in a runtime the test steps frame by frame, and wires it to
 * fakes through a dependency container. The constructor only binds the services; BuildInput then
 * creates the scene, binds the manager found in it, builds the container and injects the objects,
 * and has to run before manager, controller or StartLife is used. From there a test feeds keys,
 * mouse and touches into the input devices, steps frames, and reads the results from the journal,
 * the views and the public fields of the fakes.
 */
#pragma once
// A scene with the whole input side: the input canvas, the touch scheme (movement stick, look
// area, buttons) and the keyboard-and-mouse scheme (keys, mouse, key controls), the caught
// overlay, the nine input actions, the scheme manager with its F1 switcher, and the player and
// interaction input controllers, driven by the input devices. The player's body is a journal.
#include <memory>
#include <string>
#include <string_view>

#include "core/CoreUiSceneTest.h"
#include "core/data/Settings.h"
#include "core/services/IHintsService.h"
#include "core/utils/TimeAdapter.h"
#include "core/views/View.h"
#include "flow/AudioDoubles.h"
#include "input/GameInputControllerManager.h"
#include "input/IGameInputController.h"
#include "input/InputDoubles.h"
#include "input/PlayerInputController.h"
#include "input/PlayerInteractionInputController.h"
#include "platform/input/InputDevices.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/events/UiDriver.h"
#include "screens/IItemInfoView.h"
#include "support/UiSceneTest.h"

namespace Orvalis::Testing {

// The selected object's name label.
class TestItemInfoView final : public Views::View, public Views::IItemInfoView {
 public:
  const std::string& ItemName() const override { return itemName; }
  void SetItemName(std::string value) override { itemName = std::move(value); }
  // Names only the View base and no fields of its own, so the JSON entry needs nothing but the
  // type.
  static void Reflect(Engine::TypeBuilder<TestItemInfoView>& t) { t.Base<Views::View>(); }

 private:
  std::string itemName;
};

// Counts openings instead of showing a view; one press of H should raise opened by one.
class CountingHints final : public Game::Hints::IHintsService {
 public:
  int opened = 0;
  // Ignores the token and returns a finished task, so the caller is not kept waiting for a view to
  // close.
  Engine::Task<> OpenHintsView(Engine::CancellationToken) override {
    ++opened;
    return Engine::Task<>::CompletedTask();
  }
};

// Links are made by id, not by path, because both schemes have children with the same names:
// Interact is "interact" under Mobile and "keyInteract" under PC. Where one object holds several
// candidates, as Actions does, the reference also names the component. Order counts in
// gameInputControllersObjects: index 0 is touch, index 1 the keyboard. Canvas groups with alpha 0
// start out transparent until their view is shown. Base and Knob are not raycast targets, which
// leaves touches to Stick. Tests touch fixed points, such as 1700,300 for Interact, so moving a
// button means changing them.
inline constexpr std::string_view InputSceneJson = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "InputCanvas", "id": "canvas",
   "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  {"type": "Canvas"}, {"type": "CanvasGroup", "alpha": 0}, {"type": "GameView"}],
   "children": [
     {"name": "Mobile", "id": "mobile",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "CanvasGroup", "alpha": 0},
                     {"type": "GameInputControllerMobile", "controllerView": {"ref": "mobile"},
                      "inputViews": [{"ref": "touchLook"}, {"ref": "stick"}],
                      "interactInputView": {"ref": "interact"}, "dropItemInputView": {"ref": "drop"},
                      "shootWeaponInputView": {"ref": "shoot"}, "actionButtonInputView": {"ref": "action"},
                      "standUpInputView": {"ref": "standUp"}, "bendDownInputView": {"ref": "bendDown"},
                      "pauseGameInputView": {"ref": "pause"}, "openDiaryInputView": {"ref": "diary"},
                      "itemInfoView": {"ref": "mobileInfo"}}],
      "children": [
        {"name": "Look", "id": "touchLook",
         "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        {"type": "Image"}, {"type": "CanvasGroup", "alpha": 0},
                        {"type": "GameLookInputMobile", "canvasParent": {"ref": "canvas"},
                         "dragButtons": [{"ref": "interact"}]}]},
        {"name": "Stick", "id": "stick",
         "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                         "sizeDelta": [400, 400], "anchoredPosition": [300, 300]},
                        {"type": "Image"}, {"type": "CanvasGroup", "alpha": 0},
                        {"type": "GameMovementInputMobile", "joyStickTransform": {"ref": "knob"},
                         "backgroundTransform": {"ref": "base"}, "canvasParent": {"ref": "canvas"}}],
         "children": [{"name": "Base", "id": "base",
                       "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
                                      {"type": "Image", "raycastTarget": false}]},
                      {"name": "Knob", "id": "knob",
                       "components": [{"type": "RectTransform", "sizeDelta": [80, 80]},
                                      {"type": "Image", "raycastTarget": false}]}]},
        {"name": "Interact", "id": "interact", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [1700, 300]},
          {"type": "Image"}, {"type": "Button"}, {"type": "CanvasGroup", "alpha": 0},
          {"type": "GameInputButtonView", "button": {"ref": "interact"}}]},
        {"name": "Drop", "id": "drop", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [1700, 500]},
          {"type": "Image"}, {"type": "Button"}, {"type": "CanvasGroup", "alpha": 0},
          {"type": "GameInputButtonView", "button": {"ref": "drop"}}]},
        {"name": "Shoot", "id": "shoot", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [1500, 500]},
          {"type": "Image"}, {"type": "Button"}, {"type": "CanvasGroup", "alpha": 0},
          {"type": "GameInputButtonView", "button": {"ref": "shoot"}}]},
        {"name": "Action", "id": "action", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [1500, 300]},
          {"type": "Image"}, {"type": "Button"}, {"type": "CanvasGroup", "alpha": 0},
          {"type": "GameInputButtonView", "button": {"ref": "action"}}]},
        {"name": "StandUp", "id": "standUp", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [1700, 700]},
          {"type": "Image"}, {"type": "Button"}, {"type": "CanvasGroup", "alpha": 0},
          {"type": "GameInputButtonView", "button": {"ref": "standUp"}}]},
        {"name": "BendDown", "id": "bendDown", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [1500, 700]},
          {"type": "Image"}, {"type": "Button"}, {"type": "CanvasGroup", "alpha": 0},
          {"type": "GameInputButtonView", "button": {"ref": "bendDown"}}]},
        {"name": "Pause", "id": "pause", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [1800, 1000]},
          {"type": "Image"}, {"type": "Button"}, {"type": "CanvasGroup", "alpha": 0},
          {"type": "GameInputButtonView", "button": {"ref": "pause"}}]},
        {"name": "Diary", "id": "diary", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": [1600, 1000]},
          {"type": "Image"}, {"type": "Button"}, {"type": "CanvasGroup", "alpha": 0},
          {"type": "GameInputButtonView", "button": {"ref": "diary"}}]},
        {"name": "ItemInfo", "id": "mobileInfo", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "TestItemInfoView"}]}
      ]},
     {"name": "PC", "id": "pc",
      "components": [{"type": "CanvasGroup", "alpha": 0},
                     {"type": "GameInputControllerPC", "controllerView": {"ref": "pc"},
                      "inputViews": [{"ref": "keys"}, {"ref": "mouse"}],
                      "movementInput": {"ref": "keys"}, "lookInput": {"ref": "mouse"},
                      "interactInputView": {"ref": "keyInteract"}, "dropItemInputView": {"ref": "keyDrop"},
                      "shootWeaponInputView": {"ref": "keyShoot"}, "actionButtonInputView": {"ref": "keyAction"},
                      "standUpInputView": {"ref": "keyStandUp"}, "bendDownInputView": {"ref": "keyBendDown"},
                      "pauseGameInputView": {"ref": "keyPause"}, "openDiaryInputView": {"ref": "keyDiary"},
                      "itemInfoView": {"ref": "pcInfo"}}],
      "children": [
        {"name": "Keys", "id": "keys", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameMovementInputPC"}]},
        {"name": "Mouse", "id": "mouse", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameLookInputPC"}]},
        {"name": "Interact", "id": "keyInteract", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameInputKeyboardView", "key": "E"}]},
        {"name": "Drop", "id": "keyDrop", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameInputKeyboardView", "key": "Q"}]},
        {"name": "Shoot", "id": "keyShoot", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameInputKeyboardView", "key": "F"}]},
        {"name": "Action", "id": "keyAction", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameInputKeyboardView", "key": "R"}]},
        {"name": "StandUp", "id": "keyStandUp", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameInputKeyboardView", "key": "V"}]},
        {"name": "BendDown", "id": "keyBendDown", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameInputKeyboardView", "key": "C"}]},
        {"name": "Pause", "id": "keyPause", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameInputKeyboardView", "key": "Escape"}]},
        {"name": "Diary", "id": "keyDiary", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "GameInputKeyboardView", "key": "H"}]},
        {"name": "ItemInfo", "id": "pcInfo", "components": [{"type": "CanvasGroup", "alpha": 0}, {"type": "TestItemInfoView"}]}
      ]},
     {"name": "Caught", "id": "caught",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "CanvasGroup", "alpha": 0},
                     {"type": "GameInputCatchedView", "buttonFreePlayer": {"ref": "free"}, "slider": {"ref": "fill"}}],
      "children": [
        {"name": "Free", "id": "free", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Fill", "id": "fill", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}
      ]}
   ]},
  {"name": "Actions", "id": "actions",
   "components": [{"type": "MovementInputAction"}, {"type": "LookInputAction"}, {"type": "InteractInputAction"},
                  {"type": "DropItemInputAction"}, {"type": "CrouchInputAction"}, {"type": "StandUpInputAction"},
                  {"type": "OpenHintsInputAction"}, {"type": "PauseInputAction"}, {"type": "ShootWeaponInputAction"}]},
  {"name": "Manager", "id": "manager",
   "components": [{"type": "GameInputControllerManager", "canvasView": {"ref": "canvas", "component": "GameView"},
                   "inputActions": [
                     {"ref": "actions", "component": "MovementInputAction"}, {"ref": "actions", "component": "LookInputAction"},
                     {"ref": "actions", "component": "InteractInputAction"}, {"ref": "actions", "component": "DropItemInputAction"},
                     {"ref": "actions", "component": "CrouchInputAction"}, {"ref": "actions", "component": "StandUpInputAction"},
                     {"ref": "actions", "component": "OpenHintsInputAction"}, {"ref": "actions", "component": "PauseInputAction"},
                     {"ref": "actions", "component": "ShootWeaponInputAction"}],
                   "gameInputViews": [{"ref": "caught"}],
                   "gameInputControllersObjects": [{"ref": "mobile"}, {"ref": "pc"}]},
                  {"type": "GameInputControllerSwitcher"}]},
  {"name": "PlayerInput", "id": "playerInput",
   "components": [{"type": "PlayerInputController", "interactionInputController": {"ref": "playerInput"}},
                  {"type": "PlayerInteractionInputController", "interactionDefaultIcon": "DefaultIcon"}]}
]})";

// The constructor leaves the scene unbuilt, so a derived fixture can still add bindings or pass
// BuildInput another JSON. Some members are initialised from earlier ones, so their order matters.
class InputSceneTest : public Engine::Testing::UiSceneTest {
 public:
  Engine::TweenSystem tweens{runtime};
  // Tests write keys, mouse deltas and touches here. Keys and mouse deltas take effect on the next
  // Step, while touches are delivered during the call: the stick test checks the journal with no
  // Step in between.
  Engine::InputDevices input{runtime};
  // Add returns a reference, so the fixture does not own the adapter; the container is given that
  // same object.
  Utils::TimeAdapter& time = Add<Utils::TimeAdapter>();
  // The fakes are kept under their own types, which lets a test read what they record, such as
  // pause->calls or hints->opened.
  std::shared_ptr<FakePauseController> pause = std::make_shared<FakePauseController>();
  std::shared_ptr<Data::Settings> settings = std::make_shared<Data::Settings>();
  std::shared_ptr<JournalPlayer> player = std::make_shared<JournalPlayer>();
  std::shared_ptr<FakeGameRestarter> restarter = std::make_shared<FakeGameRestarter>();
  std::shared_ptr<FakeAdsService> ads = std::make_shared<FakeAdsService>();
  std::shared_ptr<CountingHints> hints = std::make_shared<CountingHints>();
  Engine::DiContainer container{"Test"};
  Engine::LevelLoader level;
  // Both pointers are null until BuildInput sets them; they point to components of the scene and
  // are not to be deleted here.
  Game::Input::GameInputControllerManager* manager = nullptr;
  Game::Input::PlayerInputController* controller = nullptr;
  // A shorthand for the player's journal. player has to be declared above it, and replacing player
  // later would leave this reference on the old object's journal.
  Journal& journal = player->journal;

  // Each service is bound under its interface, the type that injected code asks for. The manager
  // is missing here because it is a component of the scene and does not exist yet.
  InputSceneTest() {
    container.Bind<Utils::ITimeAdapter>().FromInstance(static_cast<Utils::ITimeAdapter&>(time));
    // Converting to a shared pointer of the interface shares the object rather than copying it, so
    // the test and the input code work on the same fake.
    container.Bind<Game::IPauseController>().FromInstance(std::shared_ptr<Game::IPauseController>(pause));
    container.Bind<Data::ISettings>().FromInstance(std::shared_ptr<Data::ISettings>(settings));
    container.Bind<Game::Player::IPlayer>().FromInstance(std::shared_ptr<Game::Player::IPlayer>(player));
    container.Bind<Game::IGameRestarter>().FromInstance(std::shared_ptr<Game::IGameRestarter>(restarter));
    container.Bind<Monetization::Ads::IAdsService>().FromInstance(std::shared_ptr<Monetization::Ads::IAdsService>(ads));
    container.Bind<Game::Hints::IHintsService>().FromInstance(std::shared_ptr<Game::Hints::IHintsService>(hints));
  }

  // Builds the input side; the manager is bound before the controllers are injected.
  void BuildInput(std::string_view json = InputSceneJson) {
    Engine::Runtime::ConstructionScope scope(runtime);
    level.BuildSceneFromString(scene, json, "input.json");
    // A scene passed in by a test needs objects called Manager and PlayerInput with these
    // components: both are looked up by name, and the manager is dereferenced right away.
    manager = Engine::UiDriver::Find("Manager")->GetComponent<Game::Input::GameInputControllerManager>();
    container.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        static_cast<Game::Input::IGameInputControllerManager&>(*manager));
    container.Build();
    // Goes through all the roots, so an object added to the JSON is covered without a change here.
    for (Engine::GameObject* root : scene.GetRootGameObjects()) container.InjectGameObject(*root);
    controller = Engine::UiDriver::Find("PlayerInput")->GetComponent<Game::Input::PlayerInputController>();
  }

  // Finds an object by its path and returns its T, which may also be an interface the component
  // implements, as with ICatchedInputView. A wrong path or type throws, and GoogleTest reports the
  // exception as a failure with the path in its message, where using a null pointer could end the
  // whole run.
  template <class T>
  T& At(std::string_view path) {
    Engine::GameObject* object = Engine::UiDriver::Find(path);
    if (!object) throw std::runtime_error("no object at " + std::string(path));
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error("no such component at " + std::string(path));
    return *component;
  }
  // Goes through At, so a mistyped path throws: an EXPECT_FALSE on Shown cannot pass just because
  // the object is not there.
  bool Shown(std::string_view path) { return At<Views::View>(path).Visible(); }

  // Starts a life and lets every fade end.
  void StartLife(Engine::CancellationToken token = {}) {
    // Forget leaves the task running unawaited, and the stepped second carries it on. With the
    // keyboard scheme that second also puts Stop entries into the journal, which tests clear or
    // filter out before an exact comparison.
    controller->InitPlayerInput(token).Forget();
    StepSeconds(1.0);
  }
  // Holds the key for the given number of frames and then runs one more with it released, so
  // Key(C) takes two frames and Key(F1, 3) takes four.
  void Key(Engine::KeyCode key, int frames = 1) {
    input.SetKey(key, true);
    Step(frames);
    // The frame after the release lets the scene see the key up; without it, two calls in a row
    // would look like one long press.
    input.SetKey(key, false);
    Step();
  }
};

}  // namespace Orvalis::Testing
