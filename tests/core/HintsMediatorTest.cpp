// The hints mediator: it prepares the catalogue, loads the record, finds the hints screen 100 ms of
// real time after it starts and saves the record on every change made while the screen is shown.
#include "core/data/HintsMediator.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "ServiceDoubles.h"
#include "core/data/HintDataSaveLoadService.h"
#include "core/data/SaveLoadService.h"
#include "core/scriptables/hints/HintsDataAsset.h"
#include "core/views/CanvasRoot.h"
#include "platform/core/Time.h"
#include "platform/di/DiContainer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/SceneTest.h"
#include "support/TempFolder.h"

namespace Orvalis::Data {
namespace {

using Engine::PlayerPrefs;
using Engine::PreferenceStore;
using Scriptables::Hints::HintsDataAsset;
using Testing::FakeCanvasRoot;
using Testing::FakeGameRestarter;
using Testing::FakeHintsScreen;
using Testing::FakeItemAsset;
using Testing::FakePuzleAsset;

struct HintsMediatorTest : Engine::Testing::SceneTest {
  Engine::Testing::TempFolder folder;
  std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(folder.Path());
  std::optional<PlayerPrefs::Scope> installed{std::in_place, *store};
  // Gives the stored record the key "game_HintsData".
  SaveLoadService& saveLoad = Add<SaveLoadService>("game_");
  std::shared_ptr<FakeGameRestarter> restarter = std::make_shared<FakeGameRestarter>();
  std::shared_ptr<FakeCanvasRoot> canvas = std::make_shared<FakeCanvasRoot>();
  Engine::DiContainer container{"Test"};

  std::shared_ptr<FakeItemAsset> knife = std::make_shared<FakeItemAsset>("knife");
  std::shared_ptr<FakePuzleAsset> drawer = std::make_shared<FakePuzleAsset>("drawer");
  std::shared_ptr<HintsDataAsset> catalogue = std::make_shared<HintsDataAsset>();
  // The screen belongs to the scene; the canvas double only lists a pointer to it, and a test can
  // swap that list.
  FakeHintsScreen& screen = Add<FakeHintsScreen>();
  // Both pointers are null until Create sets them. The scene object owns the components, so they
  // must not be used after it is destroyed.
  HintDataSaveLoadService* records = nullptr;
  HintsMediator* mediator = nullptr;

  HintsMediatorTest() {
    // The catalogue is filled but not initialized here, because that is the mediator's task.
    catalogue->ItemRecords().emplace_back().itemData = knife;
    catalogue->PuzleRecords().emplace_back().puzleData = drawer;
    // The null entry and the plain view come before the screen, so the lookup has to pass over
    // both to find it.
    canvas->views = {nullptr, &Add<Views::View>(), &screen};
    container.Bind<ISaveLoadService>().FromInstance(static_cast<ISaveLoadService&>(saveLoad));
    container.Bind<Game::IGameRestarter>().FromInstance(std::shared_ptr<Game::IGameRestarter>(restarter));
    container.Bind<Views::ICanvasRoot>().FromInstance(std::shared_ptr<Views::ICanvasRoot>(canvas));
    container.Build();
  }
  // The time scale is shared by the whole process. It is restored here so that a test that pauses
  // the game does not affect later ones, even when it fails early.
  void TearDown() override {
    Engine::Time::SetTimeScale(1.0f);
    SceneTest::TearDown();
  }

  // The mediator and its record service on one object, started on the next frame.
  void Create(std::shared_ptr<Engine::DataAsset> source) {
    // Keeps the components from starting before injection is done. The record service is added
    // first because the mediator is given a pointer to it.
    Engine::Runtime::ConstructionScope building(runtime);
    Engine::GameObject& object = SceneTest::Create("HintsMediator");
    records = &object.AddComponent<HintDataSaveLoadService>();
    mediator = &object.AddComponent<HintsMediator>(records, std::move(source));
    container.InjectGameObject(object);
  }

  static std::string Stored() { return PlayerPrefs::GetString("game_HintsData"); }
  // Needs a loaded record, so a test must call Create and let a frame pass first. The result
  // refers to the live record, and changing it does not save.
  HintSaveItemInfo& KnifeInfo() { return dynamic_cast<HintSaveItemData&>(*records->GetItem(knife.get())).info; }
};

TEST_F(HintsMediatorTest, its_start_prepares_the_catalogue_and_stores_a_first_record) {
  Create(catalogue);
  // Creating the objects writes nothing; the first record comes with the start in the next step.
  EXPECT_FALSE(PlayerPrefs::HasKey("game_HintsData"));
  Step();
  // Initializing the catalogue initializes its puzzles, and this one exactly once.
  EXPECT_EQ(drawer->initialized, 1);
  ASSERT_EQ(catalogue->Items().size(), 1u);
  EXPECT_EQ(mediator->Source(), catalogue.get());
  EXPECT_EQ(mediator->SaveLoad(), records);
  EXPECT_NE(Stored().find(R"({"Items":[{"itemName":"knife")"), std::string::npos) << Stored();
  EXPECT_NE(Stored().find(R"("Puzles":[{"puzleName":"drawer")"), std::string::npos) << Stored();
}

TEST_F(HintsMediatorTest, the_screen_is_looked_up_100_ms_of_real_time_after_the_start_also_while_paused) {
  // With a scale of 0 game time stands still, so a wait measured in game time would never end.
  Engine::Time::SetTimeScale(0.0f);
  Create(catalogue);
  Step();
  // 0.07 s is still short of the 0.1 s delay; with the next 0.05 s the total is at least 0.12 s
  // and the lookup is due.
  StepSeconds(0.07);
  EXPECT_EQ(screen.initialized, 0);
  StepSeconds(0.05);
  EXPECT_EQ(screen.initialized, 1);
  EXPECT_EQ(screen.OnShow.ListenerCount(), 1u);
  EXPECT_EQ(screen.OnHide.ListenerCount(), 1u);
  // Another second brings no second lookup, which would prepare the screen again and add further
  // listeners.
  StepSeconds(1.0);
  EXPECT_EQ(screen.initialized, 1);
}

TEST_F(HintsMediatorTest, a_change_while_the_screen_is_shown_is_saved_at_once_and_not_after_it_hides) {
  Create(catalogue);
  // 0.2 s is past the 0.1 s delay, so the mediator has found the screen and listens for its
  // showing and hiding.
  StepSeconds(0.2);
  ASSERT_EQ(screen.initialized, 1);

  // The flag changes in memory and the pane reports it, but the mediator does not listen to the
  // panes while the screen is hidden.
  KnifeInfo().locUnlocked = true;
  screen.itemPane.OnGetDirtyEvent.Raise();
  EXPECT_EQ(Stored().find(R"("locUnlocked":true)"), std::string::npos);  // not shown yet

  screen.OnShow.Raise();
  // The same event now saves. The whole record is written, so the change made before the showing
  // is stored as well.
  screen.itemPane.OnGetDirtyEvent.Raise();
  EXPECT_NE(Stored().find(R"("locUnlocked":true)"), std::string::npos) << Stored();

  screen.OnHide.Raise();
  // A different flag is used, because locUnlocked is already in the stored text and would prove
  // nothing. Both panes report, so a listener left on either would show.
  KnifeInfo().pzlsUnlocked = true;
  screen.itemPane.OnGetDirtyEvent.Raise();
  screen.puzlePane.OnGetDirtyEvent.Raise();
  EXPECT_EQ(Stored().find(R"("pzlsUnlocked":true)"), std::string::npos) << Stored();
}

TEST_F(HintsMediatorTest, every_showing_subscribes_the_save_once_and_every_hiding_removes_it) {
  Create(catalogue);
  StepSeconds(0.2);
  // Three rounds, because a subscription left behind by a hiding would raise the count to 2 at the
  // next showing.
  for (int i = 0; i < 3; ++i) {
    screen.OnShow.Raise();
    EXPECT_EQ(screen.itemPane.OnGetDirtyEvent.ListenerCount(), 1u);
    EXPECT_EQ(screen.puzlePane.OnGetDirtyEvent.ListenerCount(), 1u);
    screen.OnHide.Raise();
    EXPECT_EQ(screen.itemPane.OnGetDirtyEvent.ListenerCount(), 0u);
    EXPECT_EQ(screen.puzlePane.OnGetDirtyEvent.ListenerCount(), 0u);
  }
}

TEST_F(HintsMediatorTest, a_destroyed_mediator_saves_no_more_and_one_destroyed_before_the_lookup_finds_nothing) {
  Create(catalogue);
  StepSeconds(0.2);
  // The screen is shown when the mediator goes, so the listeners on the panes and those on the
  // screen itself must all be removed.
  screen.OnShow.Raise();
  Engine::Destroy(mediator->gameObject());
  Step();
  EXPECT_EQ(screen.itemPane.OnGetDirtyEvent.ListenerCount(), 0u);
  EXPECT_EQ(screen.OnShow.ListenerCount(), 0u);

  // A fresh screen that has not been prepared yet, so its count starts at 0.
  FakeHintsScreen& later = Add<FakeHintsScreen>();
  canvas->views = {&later};
  Create(catalogue);
  // Starts the mediator and with it the wait, then the object is destroyed well before the 100 ms
  // are over. The 0.2 s that follow would be enough for the lookup to run.
  Step();
  Engine::Destroy(mediator->gameObject());
  StepSeconds(0.2);
  EXPECT_EQ(later.initialized, 0);
}

// A canvas root that is a scene component and goes before the first lookup: nothing reads it.
struct HintsMediatorOverASceneCanvasTest : Engine::Testing::SceneTest {
  Engine::Testing::TempFolder folder;
  PreferenceStore store{folder.Path()};
  PlayerPrefs::Scope installed{store};
  SaveLoadService& saveLoad = Add<SaveLoadService>("game_");
  Views::CanvasRoot& canvas = Add<Views::CanvasRoot>();
  Engine::DiContainer container{"Test"};
  std::shared_ptr<HintsDataAsset> catalogue = std::make_shared<HintsDataAsset>();

  HintsMediatorOverASceneCanvasTest() {
    container.Bind<ISaveLoadService>().FromInstance(static_cast<ISaveLoadService&>(saveLoad));
    // Bound by reference, so the container does not keep the canvas alive once its object is
    // destroyed.
    container.Bind<Views::ICanvasRoot>().FromInstance(static_cast<Views::ICanvasRoot&>(canvas));
    container.Build();
  }
};

TEST_F(HintsMediatorOverASceneCanvasTest, a_canvas_root_gone_before_the_first_lookup_is_not_read) {
  Engine::GameObject* object = nullptr;
  {
    Engine::Runtime::ConstructionScope building(runtime);
    object = &SceneTest::Create("HintsMediator");
    auto& records = object->AddComponent<HintDataSaveLoadService>();
    object->AddComponent<HintsMediator>(&records, catalogue);
    container.InjectGameObject(*object);
  }
  // The mediator starts while the canvas still exists; the canvas is then destroyed at once,
  // during the wait. When the lookup comes due it must notice this and log it instead of reading
  // the destroyed component.
  Step();
  Engine::DestroyImmediate(canvas.gameObject());
  StepSeconds(0.2);
  EXPECT_TRUE(log.Contains("HintsMediator: the canvas root is gone; the hints screen is not prepared"));
}

TEST_F(HintsMediatorTest, without_a_catalogue_it_neither_stores_a_record_nor_looks_for_the_screen) {
  Create(nullptr);
  // Waits past the delay, so the count of 0 below means that the lookup was never made and not
  // that it is still to come.
  StepSeconds(0.2);
  EXPECT_FALSE(PlayerPrefs::HasKey("game_HintsData"));
  EXPECT_EQ(records->CurrentData(), nullptr);
  EXPECT_EQ(screen.initialized, 0);
  EXPECT_EQ(mediator->Source(), nullptr);
}

TEST_F(HintsMediatorTest, without_a_hints_screen_only_the_self_saving_operations_save) {
  // The screen still exists in the scene but is no longer in the canvas's list, and the mediator
  // finds it through that list alone.
  canvas->views = {&Add<Views::View>()};
  Create(catalogue);
  StepSeconds(0.2);
  EXPECT_EQ(screen.initialized, 0);
  // No pane is subscribed here, so the stored change comes from the unlock operation's own save.
  records->UnlockItemDescription(knife.get());
  EXPECT_NE(Stored().find(R"("dscUnlocked":true)"), std::string::npos) << Stored();
}

}  // namespace
}  // namespace Orvalis::Data
