#pragma once
// Stand-ins for what the puzzles of a level reach outside their own folder: a cutscene manager
// that writes down its calls and lets the test end a playing cutscene, a listed cutscene with a
// given time left, a transition view that writes down its fades, hands whose grab takes 0.2 s of
// game time (refusing another grab meanwhile), a consumable, a trap button, a character portrait
// a transport that may carry the player, and a one-line message view that writes down its texts. Components named by level data are registered in
// PuzzleDoubles.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/services/ICutsceneManager.h"
#include "core/services/IGameMessageView.h"
#include "core/services/ISceneTransitionView.h"
#include "core/utils/ITimeAdapter.h"
#include "core/views/View.h"
#include "flow/SequenceDoubles.h"
#include "interaction/items/IAppearItemSource.h"
#include "interaction/items/IConsumable.h"
#include "interaction/items/IGrabbable.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/hands/IItemsGrabber.h"
#include "player/hands/IPlayerTrapMaker.h"
#include "responses/IPlayerTransporter.h"
#include "screens/hud/IHudOverlayViews.h"
#include "world/cutscenes/ICutscene.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Testing {

using Calls = std::vector<std::string>;

// A cutscene of a list, known by its name and the time it has left.
class ListedCutscene final : public FakeCutscene {
 public:
  ListedCutscene(std::string cutsceneName, float left) {
    name = std::move(cutsceneName);
    leftTime = left;
  }
};

// "Play <name> <fade> <keep> <show>", "Stop <name>"; a played cutscene runs until End().
class RecordingCutsceneManager final : public Game::Cutscenes::ICutsceneManager {
 public:
  Calls* calls = nullptr;
  std::vector<Game::Cutscenes::ICutscene*> cutscenes;

  const std::vector<Game::Cutscenes::ICutscene*>& Cutscenes() const override { return cutscenes; }
  Engine::Task<> PlayCutscene(std::string name, float fadeOutTime, bool keepActiveOnEnd, bool showGameOnEnd,
                              Engine::CancellationToken) override {
    calls->push_back(fmt::format("Play {} {} {} {}", name, fadeOutTime, keepActiveOnEnd, showGameOnEnd));
    lastPlayed = name;
    playing = Engine::TaskCompletionSource<>();
    return playing.Task();
  }
  void End() { playing.TrySetResult(); }
  bool IsPlaying() const override { return false; }
  void StopCutscene(const std::string& name) override { calls->push_back("Stop " + name); }
  void StopCutscenes() override { calls->push_back("StopAll"); }
  const std::string& LastCutscenePlayedName() const override { return lastPlayed; }

 private:
  Engine::TaskCompletionSource<> playing;
  std::string lastPlayed;
};

// "Show <seconds>", "Hide <seconds>"; each fade completes at once.
class RecordingTransitionView final : public Views::ISceneTransitionView {
 public:
  Calls* calls = nullptr;
  void SetHighLight(bool) override {}
  Engine::Task<> Show(Engine::CancellationToken) override { return Record("Show"); }
  Engine::Task<> Show(float seconds, Engine::CancellationToken) override { return Record(fmt::format("Show {}", seconds)); }
  Engine::Task<> Show(Views::IWindow*, Engine::CancellationToken) override { return Record("Show"); }
  Engine::Task<> Hide(Engine::CancellationToken) override { return Record("Hide"); }
  Engine::Task<> Hide(float seconds, Engine::CancellationToken) override { return Record(fmt::format("Hide {}", seconds)); }
  Engine::Task<> ShowTitle(std::string, std::string, Engine::CancellationToken) override { return {}; }
  Views::ILifeProgressView* LifeProgressView() const override { return nullptr; }

 private:
  Engine::Task<> Record(std::string call) {
    calls->push_back(std::move(call));
    return {};
  }
};

// An item of the level: its own object is what the hands show, hide and hold.
class HeldItem final : public Engine::Component, public Game::Interaction::IGrabbable {
 public:
  static void Reflect(Engine::TypeBuilder<HeldItem>&) {}
  Scriptables::Items::IItemData* ItemData() const override { return nullptr; }
  const std::string& ItemIdentifier() const override { return Name(); }
  Engine::Transform* ItemTransform() const override { return &transform(); }
  void SetItemTransform(Engine::Transform*) override {}
  Engine::Transform* OffsetOnGrab() const override { return nullptr; }
  void SetOffsetOnGrab(Engine::Transform*) override {}
  Engine::AnimatorOverrideController* ItemAnimator() const override { return nullptr; }
  bool CanDrop() const override { return true; }
  Engine::Task<> ItemToHand(Engine::Transform*, bool, Engine::CancellationToken) override { return {}; }
  void Drop(Engine::Transform*, glm::vec3) override {}
  void Hide() override {}
  void Show() override {}
};

// A grab takes 0.2 s of game time and is refused while another runs; the instant drop lets go at
// once. `calls` lists "Grab <item>", "Refuse <item>" and "Drop <item>".
class SlowHands final : public Game::Player::IItemsGrabber {
 public:
  Utils::ITimeAdapter* time = nullptr;
  Calls calls;
  bool grabbing = false;

  void Carry(Game::Interaction::IGrabbable* item) { current = item; }
  bool CarryingItem() const override { return current != nullptr; }
  Game::Interaction::IGrabbable* CurrentItem() const override { return current; }
  void SetCurrentItem(Game::Interaction::IGrabbable* value) override { current = value; }
  bool CanGrab() const override { return true; }
  void SetCanGrab(bool) override {}
  Engine::Task<> GrabItem(Game::Interaction::IGrabbable* item, Engine::CancellationToken token) override {
    if (grabbing) {
      calls.push_back("Refuse " + item->ItemIdentifier());
      co_return;
    }
    grabbing = true;
    calls.push_back("Grab " + item->ItemIdentifier());
    if (current) {
      Engine::Task<> dropping = DropItem();
      co_await dropping;
    }
    Engine::Task<> moving = time->Delay(200, token);
    co_await moving;
    current = item;
    grabbing = false;
  }
  Engine::Task<> DropItem(Engine::CancellationToken) override { return DropItem(); }
  Engine::Task<> DropItem() override {
    if (current) calls.push_back("Drop " + current->ItemIdentifier());
    current = nullptr;
    return {};
  }
  void OnConsumeItem() override { current = nullptr; }

 private:
  Game::Interaction::IGrabbable* current = nullptr;
};

class UsableItem final : public Engine::Component, public Game::Interaction::IConsumable {
 public:
  static void Reflect(Engine::TypeBuilder<UsableItem>& t);
  bool consumed = false;
  bool Consumed() const override { return consumed; }
  void SetConsumed(bool value) override { consumed = value; }
  void Consume(bool) override { consumed = true; }
};

// Writes down every stock it is switched to.
class RecordingTrapMaker final : public Engine::Component, public Game::Player::IPlayerTrapMaker {
 public:
  static void Reflect(Engine::TypeBuilder<RecordingTrapMaker>&) {}
  std::vector<std::int32_t> stocks;
  void OnStartGame(std::int32_t, std::int32_t) override {}
  void SwapTrapSpawner(std::int32_t characterId) override { stocks.push_back(characterId); }
};

// Writes down every sprite it is given.
class RecordingPortrait final : public Views::View, public Views::ICurrentCharacterView {
 public:
  static void Reflect(Engine::TypeBuilder<RecordingPortrait>&) {}
  std::vector<std::string> sprites;
  void SwapImageSprite(Engine::Sprite sprite) override { sprites.push_back(sprite.Name()); }
  void Inject(Engine::Resolver&) override {}
};

// Carries the player while `transporting`; FreePlayer writes "Free <object> at <place>".
class RecordingTransport final : public Engine::Component, public Game::Interaction::IPlayerTransporter {
 public:
  static void Reflect(Engine::TypeBuilder<RecordingTransport>& t);
  bool transporting = false;
  Calls* calls = nullptr;
  bool TransportingPlayer() const override { return transporting; }
  void SetTransportingPlayer(bool value) override { transporting = value; }
  Engine::Task<> BeginTransport(Engine::Transform*, Engine::CancellationToken) override {
    transporting = true;
    return Engine::Task<>::CompletedTask();
  }
  void FreePlayer(Engine::Transform* place) override {
    calls->push_back("Free " + Name() + " at " + (place ? place->gameObject().Name() : std::string("nothing")));
    transporting = false;
  }
};

// The one-line message view: each text shown, with its seconds (0 for the forms without) and colour.
class RecordingMessageView final : public Views::View, public Views::IGameMessageView {
 public:
  static void Reflect(Engine::TypeBuilder<RecordingMessageView>&) {}
  struct Shown {
    std::string text;
    float seconds;
    Engine::Color color;
  };
  std::vector<Shown> shown;
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& s : shown) texts.push_back(s.text);
    return texts;
  }
  void SetMessage(std::string) override {}
  void Inject(Engine::Resolver&) override {}
  Engine::Task<> ShowMessage(std::string text, float seconds, int, Engine::CancellationToken, Engine::Color c) override {
    shown.push_back({std::move(text), seconds, c});
    return {};
  }
  Engine::Task<> ShowMessage(std::string text, float seconds, Engine::CancellationToken, Engine::Color c) override {
    shown.push_back({std::move(text), seconds, c});
    return {};
  }
  Engine::Task<> ShowMessage(std::string text, Engine::CancellationToken, Engine::Color c) override {
    shown.push_back({std::move(text), 0.0f, c});
    return {};
  }
};

// Hands out its one scene object, as the scene source does.
class FixedItemSource final : public Game::Interaction::AppearItemSource {
 public:
  Engine::Ref<Engine::GameObject> item;
  int asked = 0;
  Engine::GameObject* GetItem() override {
    ++asked;
    return item.Get();
  }
  static void Reflect(Engine::TypeBuilder<FixedItemSource>& t);
};

}  // namespace Orvalis::Testing
