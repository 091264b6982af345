/*
 * Lets a test assemble an object for the hands from small components and then read what was done
 * to it. TestSelectable finds the interactable, grabbable and consumable parts on its own game
 * object at each call, so a test can add or leave out parts freely. Task results are ready when a
 * call returns, so no double adds a wait of its own. Answers are set and outcomes read through
 * public fields; the consumable alone acts on its surroundings, raising its event and, when asked,
 * deactivating its object.
 */
#pragma once
// Stand-ins for the objects the hands act on, each a component of a scene object: a selectable
// (counting its selects and unselects), an interactable whose answer the test gives, an item that
// records where it was dropped and can fail its move into the hand, a consumable, and a canvas
// root with a centre point.
#include <string>
#include <vector>

#include "core/views/ICanvasRoot.h"
#include "interaction/IInteractable.h"
#include "interaction/ISelectable.h"
#include "interaction/items/IConsumable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/RectTransform.h"

namespace Orvalis::Testing {

class TestInteractable final : public Engine::Component, public Game::Interaction::IInteractable {
 public:
  bool enabled = true;
  bool answer = true;
  int interactions = 0;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool MetConditions() const override { return true; }
  // Refused attempts are counted too: with enabled true and answer false the result is false, yet
  // interactions goes up by one.
  Engine::Task<bool> Interact(Engine::CancellationToken) override {
    ++interactions;
    return Engine::Task<bool>::FromResult(enabled && answer);
  }
  // Succeeds whatever enabled and answer say, and leaves the counter alone.
  Engine::Task<bool> InteractWithoutCondition(Engine::CancellationToken) override {
    return Engine::Task<bool>::FromResult(true);
  }
  void StopInteraction() override {}
};

class TestGrabbable final : public Engine::Component, public Game::Interaction::IGrabbable {
 public:
  std::string identifier = "unnamed";
  bool canDrop = true;
  bool failToHand = false;  // the move into the hand ends as cancelled
  // Keeps the order of moves as "ToHand" and "Drop", so a test can tell a dropped item from one
  // that merely left the hands.
  std::vector<std::string> calls;

  Scriptables::Items::IItemData* ItemData() const override { return nullptr; }
  const std::string& ItemIdentifier() const override { return identifier; }
  // The interface hands out a mutable transform from a const method, hence the cast; the component
  // itself is not a const object.
  Engine::Transform* ItemTransform() const override { return &const_cast<TestGrabbable*>(this)->transform(); }
  void SetItemTransform(Engine::Transform*) override {}
  Engine::Transform* OffsetOnGrab() const override { return nullptr; }
  void SetOffsetOnGrab(Engine::Transform*) override {}
  Engine::AnimatorOverrideController* ItemAnimator() const override { return nullptr; }
  bool CanDrop() const override { return canDrop; }
  // The call is recorded before the failure, so a cancelled move still shows as "ToHand". This is
  // no coroutine: the exception leaves the call itself and no task is returned.
  Engine::Task<> ItemToHand(Engine::Transform*, bool, Engine::CancellationToken) override {
    calls.push_back("ToHand");
    if (failToHand) throw Engine::OperationCanceled();
    return Engine::Task<>::CompletedTask();
  }
  // Only noted; the object is not moved, so tests check the record instead of a position.
  void Drop(Engine::Transform*, glm::vec3) override { calls.push_back("Drop"); }
  void Hide() override {}
  void Show() override {}
};

class TestConsumable final : public Engine::Component, public Game::Interaction::IConsumable {
 public:
  bool Consumed() const override { return consumed; }
  void SetConsumed(bool value) override { consumed = value; }
  // A second call returns early, so listeners hear of one consumption once. The flag is set before
  // the event, so a listener that asks Consumed() gets true and one that calls Consume again does
  // nothing. Deactivation comes last, while the listeners have already run on an active object.
  void Consume(bool deleteObject) override {
    if (consumed) return;
    consumed = true;
    OnConsume.Raise();
    if (deleteObject) gameObject().SetActive(false);
  }

 private:
  bool consumed = false;
};

class TestSelectable final : public Engine::Component, public Game::Interaction::ISelectable {
 public:
  // The default is the key under which a test registers its text, such as texts["key"] = "Key";
  // the result arrives through SetLocalizedName.
  std::string itemName = "key";
  std::string localizedName;
  int selects = 0;
  int unselects = 0;

  const std::string& ItemName() const override { return itemName; }
  void SetItemName(std::string value) override { itemName = std::move(value); }
  const std::string& LocalizedName() const override { return localizedName; }
  // Looked up anew each time and null when the object has no such part, which is how a plain box
  // stands for something that can be selected but not used.
  Game::Interaction::IInteractable* Interactable() const override {
    return gameObject().GetComponent<Game::Interaction::IInteractable>();
  }
  Game::Interaction::IGrabbable* Grabbable() const override {
    return gameObject().GetComponent<Game::Interaction::IGrabbable>();
  }
  Game::Interaction::IConsumable* Consumable() const override {
    return gameObject().GetComponent<Game::Interaction::IConsumable>();
  }
  const std::vector<Engine::Collider*>& Collider() const override { return colliders; }
  Engine::Sprite* InteractIcon() const override { return nullptr; }
  bool IsActive() const override { return gameObject().ActiveSelf(); }
  Engine::Transform* Transform() const override { return &const_cast<TestSelectable*>(this)->transform(); }
  void SetLocalizedName(std::string text) override { localizedName = std::move(text); }
  // Only counts, so repeated selection of the same object each frame stays visible to a test.
  void Select() override { ++selects; }
  void Unselect() override { ++unselects; }

 private:
  std::vector<Engine::Collider*> colliders;
};

class TestCanvasRoot final : public Views::ICanvasRoot {
 public:
  // Not owned, and null until the fixture points it at a RectTransform in its scene.
  Engine::RectTransform* centerPoint = nullptr;
  const std::vector<Engine::Ref<Views::View>>& GameViews() const override { return views; }
  Engine::RectTransform* CenterPoint() const override { return centerPoint; }
  Engine::Image* HoldingInteractionImage() const override { return nullptr; }
  Engine::Image* HudsImage() const override { return nullptr; }
  Engine::Canvas* Canvas() const override { return nullptr; }
  void HideCenterPoint() override {}
  void ShowCenterPoint() override {}

 private:
  std::vector<Engine::Ref<Views::View>> views;
};

}  // namespace Orvalis::Testing
