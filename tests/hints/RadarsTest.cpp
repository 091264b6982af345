// The two radars on the demo's player over a baked navigation mesh: the basic one reads the
// horizontal distance and an arrow, the advanced one the straight distance and a line on the
// mesh around a wall; both stop near the element, on a kill and on a stop event, and switch
// themselves off when the hints screen names no single element.
#include <string>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SolveItFixture.h"
#include "ai/senses/ITarget.h"
#include "hints/radar/AdvancedRadarManager.h"
#include "hints/radar/AdvancedRadarZonesManager.h"
#include "hints/radar/DrawNavmeshPath.h"
#include "hints/radar/RadarManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/effects/LineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/hud/RadarView.h"

namespace Orvalis::Testing {
namespace {

using ::testing::HasSubstr;

// The element is a code lock whose transform "Target" a test moves; a wall at x = 3 stands
// between the player (at the origin) and the target's usual place.
constexpr const char* CodeElement = R"({"name": "Code", "components": [
    {"type": "CheatCode", "grabbableItemDataAsset": "assets/items/Fuse.json", "codeTransform": {"path": "Target"}}]})";

// The leading comma lets this text continue a list of objects already begun. The floor's top is at
// y = 0 and reaches from z = -6 to 18; the wall covers z = -4 to 4 at x = 2.8 to 3.2. The straight
// way from the origin to the target at x = 6 is therefore blocked, with room to walk past either
// end of the wall.
constexpr const char* RadarLevel = R"(,
  {"name": "Navigation", "components": [{"type": "NavMeshSurface", "agentRadius": 0.3, "agentHeight": 1.8,
     "agentMaxClimb": 0.3, "agentMaxSlope": 45, "cellSize": 0.1, "cellHeight": 0.1, "collectObjects": "All"}]},
  {"name": "NavFloor", "position": [0, -0.05, 6], "components": [{"type": "BoxCollider", "size": [40, 0.1, 24]},
     {"type": "NavMeshModifier"}]},
  {"name": "Wall", "position": [3, 1, 0], "components": [{"type": "BoxCollider", "size": [0.4, 2, 8]},
     {"type": "NavMeshModifier", "notWalkable": true}]},
  {"name": "Target", "position": [6, 0.5, 0]},
  {"name": "Radars", "components": [
     {"type": "RadarManager", "cheaterManager": {"path": "Manager"}, "eventsToStopRadar": ["AlarmRang"]},
     {"type": "AdvancedRadarManager", "cheaterManager": {"path": "Manager"}, "eventsToStopRadar": ["AlarmRang"],
      "drawNavmeshPath": {"path": "Path"}}]},
  {"name": "Path", "components": [{"type": "DrawNavmeshPath", "lineRenderer": {"path": "Path/Line"}}],
   "children": [{"name": "Line", "components": [{"type": "LineRenderer"}]}]},
  {"name": "Readout", "components": [{"type": "CanvasGroup"},
     {"type": "RadarView", "textDistance": {"path": "Readout/Distance"}, "textElementName": {"path": "Readout/Name"},
      "arrowImage": {"path": "Readout/Arrow"}, "upArrow": "up", "downArrow": "down"}],
   "children": [{"name": "Distance", "components": [{"type": "Text"}]}, {"name": "Name", "components": [{"type": "Text"}]},
                {"name": "Arrow", "components": [{"type": "Image"}]}]})";

// Raises the hints screen's two radar events and reads the outcome from the managers, the settings
// switches, the shared readout and the line on the mesh. BuildRadars must come first in a test, as
// the three pointers are null until it has run. Requests name the element by its item, "Fuse", and
// moving "Target" moves the place both radars lead to.
struct RadarsTest : SolveItScene {
  Data::Progression::Cheat::RadarManager* basic = nullptr;
  Data::Progression::Cheat::AdvancedRadarManager* advanced = nullptr;
  Game::Hints::DrawNavmeshPath* path = nullptr;

  void BuildRadars(const std::string& elements = CodeElement, const std::string& extra = "") {
    // A fixed seed makes whatever is drawn at random repeat from run to run.
    Engine::Random::InitState(11);
    localization.texts = {{"Fuse", "Fuse box code"}};
    BuildSolveIt(elements, std::string(RadarLevel) + extra);
    // Baked only after the level is built, because the surface collects the floor and the wall
    // from the scene. If the bake fails, the assertion leaves this function before the pointers
    // are set.
    ASSERT_TRUE(Get("Navigation")->GetComponent<Engine::NavMeshSurface>()->BuildNavMesh()) << log.Text();
    basic = Get("Radars")->GetComponent<Data::Progression::Cheat::RadarManager>();
    advanced = Get("Radars")->GetComponent<Data::Progression::Cheat::AdvancedRadarManager>();
    path = Get("Path")->GetComponent<Game::Hints::DrawNavmeshPath>();
  }
  // The switch is set along with the request, so a test can tell when a manager clears it again by
  // stopping on its own.
  void Basic(const std::string& name, bool on = true) {
    settings->SetRadarEnable(on);
    screen->OnRadar.Raise(name, on);
  }
  void Advanced(const std::string& name, bool on = true) {
    settings->SetAdvancedRadarEnable(on);
    screen->OnAdvancedRadar.Raise(name, on);
  }
  glm::vec3 P() { return Body(); }
  void PlaceTarget(glm::vec3 position) { Get("Target")->transform().SetPosition(position); }
  std::string Shown(const char* label) { return Get(std::string("Readout/") + label)->GetComponent<Engine::Text>()->GetText(); }
  Engine::Image& Arrow() { return *Get("Readout/Arrow")->GetComponent<Engine::Image>(); }
  bool ReadoutUp() { return Get("Readout")->GetComponent<Views::RadarView>()->Visible(); }
  Engine::LineRenderer& Line() { return *Get("Path/Line")->GetComponent<Engine::LineRenderer>(); }
};

TEST_F(RadarsTest, the_basic_radar_reads_the_horizontal_distance_and_an_arrow_every_frame_even_while_paused) {
  BuildRadars();
  Basic("Fuse");
  Step();
  EXPECT_TRUE(basic->RadarActive());
  EXPECT_EQ(Shown("Name"), "Fuse box code");
  pause.PauseGame(false, {}).Forget();
  struct Height {
    float above;
    const char* arrow;
  };
  // The offsets 3 and 4 give sqrt(9 + 16) = 5.0 at every height; with the height counted, the last
  // case would read 11.2. The limits for the arrow are uneven: up begins between 3.4 and 3.6 above
  // the player, down between 1.9 and 2.1 below.
  for (Height h : {Height{3.6f, "up"}, Height{3.4f, ""}, Height{-2.1f, "down"}, Height{-1.9f, ""}, Height{10.0f, "up"}}) {
    PlaceTarget(P() + glm::vec3(3.0f, h.above, 4.0f));
    Step();
    EXPECT_EQ(Shown("Distance"), "5.0m") << h.above;  // the height is not counted
    // A disabled arrow is compared as an empty name, since its image may still hold the sprite it
    // showed last.
    EXPECT_EQ(Arrow().Enabled() ? Arrow().Sprite().Name() : std::string(), h.arrow) << h.above;
  }
  // The time scale is global and outlives this test, so it is put back for the tests that follow.
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(RadarsTest, near_the_element_horizontally_the_basic_radar_stops_while_the_advanced_one_counts_the_height) {
  BuildRadars();
  Basic("Fuse");
  Advanced("Fuse");
  // Horizontally this is 0.4 m away, near enough to stop the basic radar, while the straight
  // distance is sqrt(0.16 + 100), about 10.0 m, and keeps the advanced one running.
  const glm::vec3 above = P() + glm::vec3(0.4f, 10.0f, 0.0f);
  PlaceTarget(above);
  StepSeconds(0.5);
  EXPECT_FALSE(basic->RadarActive());
  EXPECT_FALSE(settings->RadarEnable());
  EXPECT_TRUE(advanced->RadarActive());
  EXPECT_TRUE(settings->AdvancedRadarEnable());
  // Both radars write to the same readout; with the basic one stopped, it holds the straight
  // distance.
  EXPECT_EQ(Shown("Distance"), fmt::format("{:.1f}m", glm::distance(P(), above)));
  // Now the straight distance is sqrt(0.09 + 0.04), about 0.36 m, so the advanced radar stops as
  // well.
  PlaceTarget(P() + glm::vec3(0.3f, 0.2f, 0.0f));
  Step();
  EXPECT_FALSE(advanced->RadarActive());
  EXPECT_FALSE(settings->AdvancedRadarEnable());
  EXPECT_FALSE(Get("Path/Line")->ActiveSelf());
}

// The action is a plain function pointer, so a case's lambda cannot capture anything and gets the
// running test as its argument.
struct StopCase {
  const char* name;
  void (*stop)(RadarsTest&);
};
class RadarStopTest : public RadarsTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RadarStopTest, both_radars_stop_clear_their_switches_and_hide_the_readout) {
  BuildRadars();
  Basic("Fuse");
  Advanced("Fuse");
  StepSeconds(0.5);
  // Without this check the test would also pass if the readout had never come up.
  ASSERT_TRUE(ReadoutUp());
  GetParam().stop(*this);
  StepSeconds(0.5);
  EXPECT_FALSE(basic->RadarActive());
  EXPECT_FALSE(advanced->RadarActive());
  EXPECT_FALSE(settings->RadarEnable());
  EXPECT_FALSE(settings->AdvancedRadarEnable());
  EXPECT_FALSE(ReadoutUp());
  EXPECT_FALSE(Get("Path/Line")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RadarStopTest,
    ::testing::Values(StopCase{"kill", [](RadarsTest& t) { t.player->OnKilledByEnemy.Raise(); }},
                      StopCase{"stop event", [](RadarsTest& t) { t.events.GetCheckableEvent("AlarmRang")->Achieve(); }},
                      StopCase{"switched off", [](RadarsTest& t) {
                                 // Each radar has its own event, so switching both off takes two
                                 // requests.
                                 t.Basic("Fuse", false);
                                 t.Advanced("Fuse", false);
                               }}));

TEST_F(RadarsTest, a_cutscene_quiets_the_basic_radar_until_it_ends_and_the_end_of_a_game_stops_only_the_basic_one) {
  BuildRadars();
  Basic("Fuse");
  Advanced("Fuse");
  StepSeconds(0.5);
  cutscenes.OnCutsceneBegin.Raise();
  StepSeconds(0.5);
  EXPECT_FALSE(basic->RadarActive());
  EXPECT_TRUE(advanced->RadarActive());
  cutscenes.OnCutsceneEnd.Raise();
  StepSeconds(0.5);
  // No new request was made, so the manager has kept the element through the cutscene.
  EXPECT_TRUE(basic->RadarActive());
  EXPECT_TRUE(ReadoutUp());

  restarter.EndGame();
  // Checked without a step: the end of the game stops the basic radar at once.
  EXPECT_FALSE(basic->RadarActive());
  EXPECT_TRUE(advanced->RadarActive());

  // With the basic radar off a cutscene changes nothing.
  cutscenes.OnCutsceneBegin.Raise();
  cutscenes.OnCutsceneEnd.Raise();
  // The end of a cutscene may bring back only a radar that its beginning had quieted, not one
  // stopped by the end of the game.
  EXPECT_FALSE(basic->RadarActive());
}

TEST_F(RadarsTest, a_name_without_a_single_element_switches_the_radar_off_instead_of_following_the_old_one) {
  BuildRadars();
  Basic("Fuse");
  StepSeconds(0.5);
  ASSERT_TRUE(basic->RadarActive());
  // Sent while the radar is still running, the case in which the old element could go on being
  // followed.
  Basic("puzle_gate");
  EXPECT_THAT(log.Text(), HasSubstr("exactly one must be"));
  EXPECT_FALSE(basic->RadarActive());
  EXPECT_FALSE(settings->RadarEnable());
  // The manager has already stopped; the steps only give the readout time to hide.
  StepSeconds(0.5);
  EXPECT_FALSE(ReadoutUp());
}

TEST_F(RadarsTest, the_advanced_line_runs_on_the_mesh_around_the_wall_and_ends_at_the_target) {
  BuildRadars();
  Advanced("Fuse");
  Step();
  const glm::vec3 target(6.0f, 0.5f, 0.0f);
  const std::vector<glm::vec3>& points = Line().Positions();
  ASSERT_GE(points.size(), 3u);  // start, a corner of the wall, the aim, then the target
  EXPECT_EQ(points.back(), target);
  // The last point is left out because it is the target itself, at a height of 0.5, and not a
  // point on the mesh.
  for (size_t i = 0; i + 1 < points.size(); ++i)  // raised off the mesh, on which the aim lies
    EXPECT_NEAR(points[i].y, path->Aim().y + 0.1f, 1e-3f) << i;
  // The wall ends at z = -4 and z = 4, so a corner beyond either proves the detour. Both ways are
  // equally long, hence the absolute value.
  bool aroundTheWall = false;
  for (const glm::vec3& corner : points)
    if (std::abs(corner.z) > 4.0f) aroundTheWall = true;
  EXPECT_TRUE(aroundTheWall);
  EXPECT_LT(glm::distance(path->Aim(), glm::vec3(6.0f, 0.0f, 0.0f)), 0.6f);  // the mesh under the target
  // The readout gives the straight distance to the target, about 6 m, and not the longer way along
  // the line.
  EXPECT_EQ(Shown("Distance"), fmt::format("{:.1f}m", glm::distance(P(), target)));

  // A target moved by 0.1 m keeps the aim; the line still ends at the stored target.
  const glm::vec3 aim = path->Aim();
  PlaceTarget(target + glm::vec3(0.1f, 0.0f, 0.0f));
  Step();
  EXPECT_EQ(path->Aim(), aim);
  EXPECT_EQ(Line().Positions().back(), target);
  // Exactly 1 m from the stored target, which the move of 0.1 m had not replaced. The limit for a
  // new aim lies somewhere between these two distances.
  PlaceTarget(target + glm::vec3(0.0f, 0.0f, 1.0f));
  Step();
  EXPECT_NE(path->Aim(), aim);
  EXPECT_EQ(Line().Positions().back(), target + glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST_F(RadarsTest, an_aim_that_no_sample_brings_onto_the_mesh_stays_the_target) {
  BuildRadars();
  // The point is over the floor but 40 m above it, so its height alone keeps it off the mesh.
  const glm::vec3 far(5.0f, 40.0f, 5.0f);
  path->ShowPath(far);
  EXPECT_EQ(path->Aim(), far);  // not the world origin
  // With no way to draw, the line is the target alone, without even a start point.
  EXPECT_EQ(Line().Positions(), std::vector<glm::vec3>{far});
}

TEST_F(RadarsTest, with_radar_zones_the_advanced_radar_aims_at_the_passage_unless_player_and_element_share_a_zone) {
  // West covers x = -6 to 2 and East x = 4 to 12, both from z = -4 to 4, so the player at the
  // origin is in West and the target at x = 6 in East. The passage, Gap, lies just past the wall's
  // end at z = 5.
  BuildRadars(CodeElement, R"(,
    {"name": "West", "position": [-2, 1, 0], "components": [{"type": "BoxCollider", "size": [8, 4, 8], "isTrigger": true},
       {"type": "RadarZone", "zoneColliders": [{"path": "West"}]}]},
    {"name": "East", "position": [8, 1, 0], "components": [{"type": "BoxCollider", "size": [8, 4, 8], "isTrigger": true},
       {"type": "RadarZone", "zoneColliders": [{"path": "East"}]}]},
    {"name": "Gap", "position": [3, 0, 5]},
    {"name": "Zones", "components": [{"type": "AdvancedRadarZonesManager", "radarZonesConections": [
       {"connection": {"path": "Gap"}, "playerZone": {"path": "West"}, "elementZone": {"path": "West"}},
       {"connection": {"path": "Gap"}, "playerZone": {"path": "West"}, "elementZone": {"path": "East"}}]}]})");
  auto& zones = *Get("Zones")->GetComponent<Data::Progression::Cheat::AdvancedRadarZonesManager>();
  auto& element = manager->GetCheatElement("Fuse");
  EXPECT_EQ(zones.GetRadarDestination(element), glm::vec3(3.0f, 0.0f, 5.0f));
  PlaceTarget({0.0f, 0.5f, 2.0f});  // in the player's zone: the element, though a connection links West to East
  // The first connection leads from West to West and also names the gap. Searching the connections
  // before checking for a shared zone would return the gap here.
  EXPECT_EQ(zones.GetRadarDestination(element), glm::vec3(0.0f, 0.5f, 2.0f));
  PlaceTarget({0.0f, 0.5f, 30.0f});  // in no zone
  // Without a zone for the element no connection can match, so the destination falls back to the
  // element's own position.
  EXPECT_EQ(zones.GetRadarDestination(element), glm::vec3(0.0f, 0.5f, 30.0f));
}

}  // namespace
}  // namespace Orvalis::Testing
