/*
 * Test doubles and a base fixture that let a test play a tutorial step by hand. The fixture puts
 * its doubles into the container, builds a scene from JSON and steps it once, and the test then
 * reads and drives the same control objects the steps receive. A press travels from the test
 * through the control's event to whatever waits on it, while highlights, show counts and recorded
 * calls travel back as plain fields. BuildTutorial has to run before anything is looked up in the
 * scene, the message helpers included.
 */
#pragma once
// The tutorial's scene: a control scheme whose controls keep their highlight and are pressed by
// the test, the HUD's real one-line message view, and the floating-icon anchors of the
// interaction preview (each with a real icon view and its label).
#include <memory>
#include <string>
#include <vector>

#include "HintsFixture.h"
#include "core/ServiceDoubles.h"
#include "input/IGameInputView.h"
#include "input/IGameLookInputView.h"
#include "input/IGameMovementInputView.h"
#include "player/hud/IInteractableHUD.h"
#include "player/hands/IItemsInteractorPreview.h"
#include "platform/ui/widgets/Text.h"
#include "screens/ScreensSceneTest.h"

namespace Orvalis::Testing {

// A control that remembers its highlight and its shows; Press raises OnActionBegin.
template <class Interface>
class TutorialControl : public Interface {
 public:
  bool highlighted = false;
  // Counts Show calls and is never lowered, so a test can tell one show from two.
  int shows = 0;
  void SetHighLight(bool value) override { highlighted = value; }
  // The count goes up before OnShow is raised, so a handler already finds the control Visible.
  Engine::Task<> Show(Engine::CancellationToken) override {
    ++shows;
    this->OnShow.Raise();
    return {};
  }
  // Both longer overloads drop their first argument and end in the one above, so a show counts
  // once whichever overload is called.
  Engine::Task<> Show(float, Engine::CancellationToken token) override { return Show(token); }
  Engine::Task<> Show(Views::IWindow*, Engine::CancellationToken token) override { return Show(token); }
  // Raises OnHide and changes no field: after one Show and one Hide, shows is still 1 and Visible
  // still answers true.
  Engine::Task<> Hide(Engine::CancellationToken) override {
    this->OnHide.Raise();
    return {};
  }
  Engine::Task<> Hide(float, Engine::CancellationToken token) override { return Hide(token); }
  // The event belongs to a base that depends on the template parameter, so the name needs this->
  // to be found.
  void Press() { this->OnActionBegin.Raise(); }
  bool Visible() const override { return shows > 0; }
  Utils::BidimensionalInput Input() const override { return {}; }
};

class TutorialButton final : public TutorialControl<Game::Input::IGameInputView> {
 public:
  Engine::Transform* Transform() const override { return nullptr; }
  void SetInput(Utils::BidimensionalInput) override {}
  void ChangeIcon(const std::string&) override {}
  void ChangeText(const std::string&) override {}
  void ForceAction() override { Press(); }
  void CanInteract(bool) override {}
};

class TutorialStick final : public TutorialControl<Game::Input::IGameMovementInputView> {
 public:
  Engine::RectTransform* RectTransform() const override { return nullptr; }
  void SetInput(float, float) override {}
  void SetToOrigin() override {}
};

class TutorialLook final : public TutorialControl<Game::Input::IGameLookInputView> {
 public:
  // Stays true whatever SetAvailable is given.
  bool Available() const override { return true; }
  void SetAvailable(bool) override {}
  void SetInput(float, float) override {}
};

class TutorialScheme final : public Game::Input::IGameInputController {
 public:
  // The controls are held by value, so the pointers handed out below stay valid exactly as long as
  // the scheme.
  TutorialStick stick;
  TutorialLook look;
  TutorialButton interact, standUp, bendDown, openHints;
  // InputViews returns a reference, so the empty list has to be a member. Code that walks it meets
  // none of the controls above.
  std::vector<Views::View*> none;
  Views::IWindow* ControllerView() const override { return nullptr; }
  Game::Input::IGameMovementInputView* MovementInput() const override { return Mutable(stick); }
  Game::Input::IGameLookInputView* LookInput() const override { return Mutable(look); }
  Game::Input::IGameInputView* InteractInputView() const override { return Mutable(interact); }
  // A null getter means this scheme has no such control. A test that needs one has to add a member
  // and return it through Mutable, as the others do.
  Game::Input::IGameInputView* DropItemInputView() const override { return nullptr; }
  Game::Input::IGameInputView* ShootWeaponInputView() const override { return nullptr; }
  Game::Input::IGameInputView* RewardedVideoAdView() const override { return nullptr; }
  Game::Input::IGameInputView* ActionButtonInputView() const override { return nullptr; }
  Game::Input::IGameInputView* HintInputView() const override { return nullptr; }
  Game::Input::IGameInputView* StandUpInputView() const override { return Mutable(standUp); }
  Game::Input::IGameInputView* BendDownInputView() const override { return Mutable(bendDown); }
  Game::Input::IGameInputView* HidingPlaceInputView() const override { return nullptr; }
  Game::Input::IGameInputView* ExitHidingPlaceInputView() const override { return nullptr; }
  Game::Input::IGameInputView* PauseGameInputView() const override { return nullptr; }
  // The hints button is reached through this getter, so openHints is what the hints step lights.
  Game::Input::IGameInputView* OpenDiaryInputView() const override { return Mutable(openHints); }
  Game::Input::IGameInputView* TrapInputView() const override { return nullptr; }
  Game::Input::IGameInputView* CheaterInputView() const override { return nullptr; }
  Views::IItemInfoView* ItemInfoView() const override { return nullptr; }
  const std::vector<Views::View*>& InputViews() const override { return none; }

 private:
  // The getters are const but must return writable pointers. Casting const away is well defined
  // only while the scheme itself is not a const object, which holds for the one inside
  // TutorialInputManager.
  template <class T>
  static T* Mutable(const T& control) {
    return const_cast<T*>(&control);
  }
};

// Writes "ShowMovePlayer", "ShowMoveCamera" and "HideMovement" into `calls` as well.
class TutorialInputManager final : public FakeGameInputControllerManager {
 public:
  TutorialScheme controls;
  Game::Input::IGameInputController* GameInputController() const override {
    return const_cast<TutorialScheme*>(&controls);
  }
  // Only the call is recorded: the stick is not shown, so its shows stays 0. The list is shared
  // with the base fake, which keeps calls of both in one order.
  Engine::Task<> ShowMovePlayerInput(Engine::CancellationToken) override {
    calls.push_back("ShowMovePlayer");
    return {};
  }
  Engine::Task<> ShowMoveCameraInput(Engine::CancellationToken) override {
    calls.push_back("ShowMoveCamera");
    return {};
  }
  Engine::Task<> HideMovementControlsView(Engine::CancellationToken) override {
    calls.push_back("HideMovement");
    return {};
  }
};

// Ties a selectable to the icon view that stands for it. Both pointers are borrowed and have to
// outlive the anchor's use.
class TutorialAnchor final : public Game::Player::IInteractableHUD {
 public:
  TutorialAnchor(Game::Interaction::ISelectable* selectable, Game::Player::IHUD* hud) : selectable(selectable), hud(hud) {}
  bool Enabled() const override { return true; }
  void SetEnabled(bool) override {}
  bool NeedsInteractable() const override { return true; }
  void SetNeedsInteractable(bool) override {}
  Engine::Sprite* Icon() const override { return nullptr; }
  Engine::Transform* Transform() const override { return nullptr; }
  Engine::Collider* Collider() const override { return nullptr; }
  Game::Player::IHUD* Hud() const override { return hud; }
  Game::Interaction::ISelectable* Selectable() const override { return selectable; }
  void SetHUD(Game::Player::IHUD* value) override { hud = value; }

 private:
  Game::Interaction::ISelectable* selectable;
  Game::Player::IHUD* hud;
};

// Both lists are the same vector, and adding or removing through the interface does nothing, so
// only the test decides which anchors exist. The pointers are not owned.
class TutorialPreview final : public Game::Player::IItemsInteractorPreview {
 public:
  std::vector<Game::Player::IInteractableHUD*> anchors;
  const std::vector<Game::Player::IInteractableHUD*>& AllInteractableHuds() const override { return anchors; }
  const std::vector<Game::Player::IInteractableHUD*>& CurrentInteractableHuds() const override { return anchors; }
  void AddNewInteractable(Game::Player::IInteractableHUD*, Engine::Sprite*) override {}
  void RemoveInteractable(Game::Player::IInteractableHUD*) override {}
  float PreviewDistance() const override { return 3.0f; }
  void SetPreviewDistance(float) override {}
  void Begin() override {}
  void Stop() override {}
};

class TutorialSceneTest : public ScreensSceneTest {
 public:
  std::shared_ptr<TutorialInputManager> input = std::make_shared<TutorialInputManager>();
  std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
  std::shared_ptr<TutorialPreview> preview = std::make_shared<TutorialPreview>();
  // Refers into the object held by input, so it must stay declared after it: members are
  // initialised in declaration order.
  TutorialScheme& controls = input->controls;

  // The container receives the same objects the fields hold, so a change made through player or
  // controls is what the scene's components see.
  TutorialSceneTest() {
    container.Bind<Game::Input::IGameInputControllerManager>().FromInstance(
        std::shared_ptr<Game::Input::IGameInputControllerManager>(input));
    container.Bind<Game::Player::IPlayer>().FromInstance(std::shared_ptr<Game::Player::IPlayer>(player));
    container.Bind<Game::Player::IItemsInteractorPreview>().FromInstance(
        std::shared_ptr<Game::Player::IItemsInteractorPreview>(preview));
    // Assignment replaces the whole table; a derived fixture that needs more keys inserts them
    // afterwards.
    localization->texts = {{"tuto_move", "Move!"}, {"tuto_hints", "Open the hints"}, {"tuto_text", "Well done"},
                           {"tuto_start", "Tutorial"}, {"tuto_end", "Tutorial done"}};
  }

  // The HUD's message views as "HUD/Message" and "HUD/Recipe", then `objects` (a list of objects).
  void BuildTutorial(const std::string& objects) {
    std::string hud = kHintsHud;
    // The separator is added only when there are extra objects, since an empty argument would
    // otherwise leave a trailing comma in the JSON array.
    Build(R"({"objects": [)" + hud + (objects.empty() ? "" : ", " + objects) + "]}");
    // The view exists only after Build. This replaces the canvas list, so a test with another view
    // adds it after BuildTutorial.
    canvas->views = {&Get<Views::View>("HUD/Message")};
    Step();
  }
  // Reads the label whether or not the view is shown; MessageUp tells if the player can see it.
  std::string Message() { return Get<Engine::Text>("HUD/Message/Label").GetText(); }
  bool MessageUp() { return Get<Views::View>("HUD/Message").Visible(); }
};

}  // namespace Orvalis::Testing
