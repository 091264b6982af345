// Zone detectors: zones entered and left, the zone read where zones overlap, forcing, the
// player's hint and audio zones, and the reset at the end of a game.
#include <gtest/gtest.h>

#include "ai/EnemySceneTest.h"
#include "ai/zones/IHintTrigger.h"
#include "flow/audio/IAudioZone.h"

namespace Orvalis::Testing {
namespace {

using Game::IA::ILocationTrigger;

// Counts its calls. It is added to a zone's own object, where the detector finds it through the
// collider it is handed.
class FakeHintZone final : public Engine::Component, public Game::IA::IHintTrigger {
 public:
  int enters = 0, exits = 0;
  void DoOnEnterZone() override { ++enters; }
  void DoOnExitZone() override { ++exits; }
};

class FakeAudioZone final : public Engine::Component, public Game::Audio::IAudioZone {
 public:
  std::string sound = "Wind";
  const std::string& AmbientSound() const override { return sound; }
  bool ReverbActivated() const override { return false; }
  Engine::AudioReverbZone* ReverbZone() const override { return nullptr; }
  void SetAmbientSound(const std::string&) override {}
};

// The tests call OnTriggerEnter and OnTriggerExit themselves with a zone's collider, so the order
// of entries and exits is exact and needs no physics step.
struct ZoneDetectionTest : EnemySceneTest {
  Game::IA::ZoneDetector& Detector(const std::string& tag) {
    Engine::Runtime::ConstructionScope scope(runtime);
    Engine::GameObject& go = Create(tag + "Detector");
    // The tag decides the role: a detector tagged Player drives hint and audio zones, one tagged
    // Enemy does not. It is set before the detector is added, so the component never exists on an
    // untagged object.
    go.SetTag(tag);
    auto& d = go.AddComponent<Game::IA::ZoneDetector>();
    d.Inject(&restarter, &tokens);
    return d;
  }
  // The zone must have a collider on its object, as the result is dereferenced unchecked.
  Engine::Collider& BoxOf(Engine::Component& zone) { return *zone.GetComponent<Engine::Collider>(); }
  std::vector<ILocationTrigger*> entered;
  // The caller has to hold the returned subscription for as long as it wants entries recorded.
  Engine::Subscription Record(Game::IA::ZoneDetector& d) {
    return d.OnEnterZone.Add([this](ILocationTrigger* z, Engine::CancellationToken) { entered.push_back(z); });
  }
};

TEST_F(ZoneDetectionTest, in_two_overlapping_zones_either_is_current_and_after_leaving_both_the_last_left) {
  auto& d = Detector("Untagged");
  d.OnTriggerEnter(BoxOf(*zoneA));
  d.OnTriggerEnter(BoxOf(*zoneB));
  bool sawA = false, sawB = false;
  // While zones overlap, CurrentZone may answer differently from one call to the next, so it is
  // read many times. If both were equally likely, 50 reads would miss one of them with a chance of
  // 2 to the power -49.
  for (int i = 0; i < 50; ++i) {
    ILocationTrigger* z = d.CurrentZone();
    sawA |= z == zoneA;
    sawB |= z == zoneB;
  }
  EXPECT_TRUE(sawA && sawB);
  d.OnTriggerExit(BoxOf(*zoneB));
  d.OnTriggerExit(BoxOf(*zoneA));
  // No zone is occupied now, so the answer falls back to the one left last: A, because B was left
  // first.
  EXPECT_EQ(d.CurrentZone(), zoneA);
  EXPECT_EQ(d.PreviousZone(), zoneA);
}

TEST_F(ZoneDetectionTest, entering_a_zone_twice_reports_it_twice_and_lists_it_once) {
  auto& d = Detector("Untagged");
  Engine::Subscription s = Record(d);
  d.OnTriggerEnter(BoxOf(*zoneA));
  d.OnTriggerEnter(BoxOf(*zoneA));
  EXPECT_EQ(entered, (std::vector<ILocationTrigger*>{zoneA, zoneA}));
  EXPECT_EQ(d.CurrentZones().size(), 1u);
  // A collider without a zone counts for nothing.
  d.OnTriggerEnter(*Create("Crate").AddComponent<Engine::BoxCollider>().GetComponent<Engine::Collider>());
  EXPECT_EQ(entered.size(), 2u);
}

TEST_F(ZoneDetectionTest, only_the_players_detector_drives_hint_and_audio_zones) {
  auto& hint = zoneA->gameObject().AddComponent<FakeHintZone>();
  auto& audio = zoneA->gameObject().AddComponent<FakeAudioZone>();
  auto& enemy = Detector("Enemy");
  auto& playerDetector = Detector("Player");
  std::vector<Game::Audio::IAudioZone*> audioZones;
  Engine::Subscription a = playerDetector.OnEnterAudioZone.Add(
      [&](Game::Audio::IAudioZone* z, Engine::CancellationToken) { audioZones.push_back(z); });
  // Both detectors write to the same list, so the single entry expected further down also proves
  // that the enemy's detector added none.
  Engine::Subscription b = enemy.OnEnterAudioZone.Add(
      [&](Game::Audio::IAudioZone* z, Engine::CancellationToken) { audioZones.push_back(z); });
  // The enemy passes through while the hint and audio components are already on the zone, so the
  // zero counts mean they were ignored, not absent.
  enemy.OnTriggerEnter(BoxOf(*zoneA));
  enemy.OnTriggerExit(BoxOf(*zoneA));
  EXPECT_EQ(hint.enters + hint.exits, 0);
  EXPECT_TRUE(audioZones.empty());

  playerDetector.OnTriggerEnter(BoxOf(*zoneA));
  EXPECT_EQ(hint.enters, 1);
  EXPECT_EQ(playerDetector.CurrentHintTrigger(), &hint);
  EXPECT_EQ(audioZones, (std::vector<Game::Audio::IAudioZone*>{&audio}));
  playerDetector.OnTriggerExit(BoxOf(*zoneA));
  EXPECT_EQ(hint.exits, 1);
  EXPECT_EQ(playerDetector.CurrentHintTrigger(), nullptr);
  // Leaving a hint zone while none is current does nothing.
  playerDetector.OnTriggerExit(BoxOf(*zoneA));
  EXPECT_EQ(hint.exits, 1);
}

TEST_F(ZoneDetectionTest, forcing_no_zone_without_a_default_empties_the_zones_and_keeps_the_previous_one) {
  auto& d = Detector("Untagged");
  d.ForceZone(zoneB);
  EXPECT_EQ(d.CurrentZone(), zoneB);
  EXPECT_EQ(d.PreviousZone(), zoneB);
  // Puts a zone in the list, so that forcing none has something to empty. Entering A does not
  // replace B as the previous zone.
  d.OnTriggerEnter(BoxOf(*zoneA));
  d.ForceZone(nullptr);
  EXPECT_TRUE(d.CurrentZones().empty());
  EXPECT_EQ(d.PreviousZone(), zoneB);
  // With the list empty, the current zone is read from the previous one, which is still the forced
  // B.
  EXPECT_EQ(d.CurrentZone(), zoneB);
}

TEST_F(ZoneDetectionTest, the_end_of_the_game_empties_the_zones_and_leaves_the_hint_zone) {
  auto& hint = zoneA->gameObject().AddComponent<FakeHintZone>();
  auto& d = Detector("Player");
  Step();  // the detector listens to the restarter once it starts
  d.OnTriggerEnter(BoxOf(*zoneA));
  restarter.EndGame();
  // No exit call was made for zone A: ending the game clears the list and sends the hint zone its
  // exit by itself.
  EXPECT_TRUE(d.CurrentZones().empty());
  EXPECT_EQ(hint.exits, 1);
  EXPECT_EQ(d.CurrentHintTrigger(), nullptr);
}

TEST_F(ZoneDetectionTest, the_players_last_zone_reads_as_none_once_its_scene_is_gone) {
  auto& d = Detector("Player");
  d.OnTriggerEnter(BoxOf(*zoneB));
  // After this B is the remembered zone although the detector is in none, so the destruction below
  // hits the fallback and not the list.
  d.OnTriggerExit(BoxOf(*zoneB));
  Engine::Destroy(zoneB->gameObject());
  Step();
  // Both getters must notice that the remembered zone is gone and answer null instead of a pointer
  // to a destroyed object.
  EXPECT_EQ(d.CurrentZone(), nullptr);
  EXPECT_EQ(d.PreviousZone(), nullptr);
}

}  // namespace
}  // namespace Orvalis::Testing
