// Collision responses: what an armed item does at the contacts its collision core reports.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/items/Grabbable.h"
#include "interaction/items/IAppearItemSource.h"
#include "platform/core/LayerMask.h"
#include "platform/level/LevelLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/mesh/MeshFilter.h"
#include "responses/IModificableString.h"
#include "responses/IOnCollision.h"
#include "responses/collision/PlaySoundByTagOnTriggerEnter.h"
#include "responses/HudOverlayDoubles.h"
#include "responses/ResponseSceneTest.h"

namespace Orvalis::Testing {
namespace {

// Contacts are built by hand and given straight to the responses, so these tests need no falling
// bodies and control exactly what was hit, where and how often.
struct CollisionTest : ResponseSceneTest {
  // A contact with `other` at `point`, its normal pointing up.
  void Hit(const std::string& item, const std::string& other, glm::vec3 point = {0.0f, 0.0f, 0.0f}) {
    Engine::Collision contact;
    Engine::GameObject& hit = Find(other);
    contact.gameObject = &hit;
    contact.transform = &hit.transform();
    contact.contacts.push_back({point, {0.0f, 1.0f, 0.0f}});
    // All collision responses of the item get the same contact, one after the other. The order in
    // which their effects are expected, such as "Knock" before "Shatter", follows from this loop.
    for (auto* response : Find(item).GetComponents<Game::Interaction::IOnCollision>()) response->DoOnCollision(contact);
  }
};

TEST_F(CollisionTest, sounds_follow_the_tag_hit_once_when_asked_and_a_written_name_replaces_the_sound) {
  LoadSceneJson(R"({"objects": [{"name": "Floor", "tag": "Wood"}, {"name": "Wall", "tag": "Stone"}, {"name": "Rug", "tag": "Cloth"},
      {"name": "Vase", "components": [
         {"type": "PlaySoundByTagOnCollision", "defaultSoundName": "Thud",
          "soundsByTags": [{"tag": "Wood", "soundName": "Knock"}, {"tag": "Stone", "soundName": "Crack"}]},
         {"type": "PlaySoundOnCollision", "audioName": "Shatter", "playOnce": true, "noiseIntensity": 2}]},
      {"name": "Quiet", "components": [{"type": "PlaySoundByTagOnCollision"}]}]})");
  Step();
  // Wood gives "Knock" from the tag list, and the second component adds "Shatter".
  Hit("Vase", "Floor");
  // Stone gives "Crack". "Shatter" is marked playOnce and was spent on the floor, so it is not
  // heard again.
  Hit("Vase", "Wall");
  Find("Vase").GetComponent<Game::Interaction::IModificableString>()->SetStringValue("Clink");
  // Cloth is not in the tag list, so the default "Thud" is played.
  Hit("Vase", "Rug");
  // Quiet has neither a tag list nor a default sound, so it must add nothing to the played sounds.
  Hit("Quiet", "Rug");
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Knock", "Shatter", "Crack", "Thud"}));
  // Four sounds but one noise: only the component with a noiseIntensity makes one, and it played
  // once.
  EXPECT_EQ(noise.noises.size(), 1u);
}

TEST_F(CollisionTest, a_decal_is_left_once_on_the_first_surface_not_excluded_facing_out_of_it) {
  // The prefab is named by a relative path, so the loader is opened on the fixtures folder before
  // the scene is loaded.
  loader = Engine::LevelLoader::Open(std::string(BRASK_SOURCE_DIR) + "/tests/fixtures/responses");
  LoadSceneJson(R"({"objects": [{"name": "Window", "tag": "Glass"}, {"name": "Wall", "position": [5, 0, 0]},
      {"name": "Pellet", "components": [{"type": "DecalOnCollision", "decalPrefab": "prefabs/Decal.json",
         "decalMeshes": [{"box": [0.5, 0.5, 0.5]}], "excludedTags": ["Glass"]}]}]})");
  Step();
  // Does the work of Hit with a normal of the caller's choice, since the place and direction of
  // the decal depend on it.
  auto strike = [&](const std::string& other, glm::vec3 point, glm::vec3 normal) {
    Engine::Collision contact;
    contact.gameObject = &Find(other);
    contact.transform = &Find(other).transform();
    contact.contacts.push_back({point, normal});
    for (auto* response : Find("Pellet").GetComponents<Game::Interaction::IOnCollision>()) response->DoOnCollision(contact);
  };
  // An excluded surface must not use up the single decal either: the wall struck next still gets
  // one.
  strike("Window", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
  EXPECT_EQ(Find("Window").transform().ChildCount(), 0u);
  strike("Wall", {4.5f, 1.0f, 0.0f}, {-1.0f, 0.0f, 0.0f});
  // The same wall half a second contact away from the first would show a second child, but the
  // decal has been spent. Its y of 1 below shows that the first strike is the one that left it.
  strike("Wall", {4.5f, 2.0f, 0.0f}, {-1.0f, 0.0f, 0.0f});
  ASSERT_EQ(Find("Wall").transform().ChildCount(), 1u);
  // The decal is a child of the struck object. Its place is the contact plus 0.02 along the
  // normal: 4.5 - 0.02 = 4.48, since this normal points to -x.
  Engine::Transform& decal = *Find("Wall").transform().GetChild(0);
  EXPECT_NEAR(glm::distance(decal.Position(), glm::vec3(4.48f, 1.0f, 0.0f)), 0.0f, 1e-5f);  // 0.02 off the surface
  EXPECT_NEAR(glm::distance(decal.Up(), glm::vec3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
  auto mesh = decal.gameObject().GetComponent<Engine::MeshFilter>()->GetMesh();
  ASSERT_TRUE(mesh && !mesh->vertices.empty());
  // Takes the highest vertex instead of relying on their order. A box 0.5 high around its centre
  // reaches 0.25.
  float high = mesh->vertices[0].y;
  for (const glm::vec3& v : mesh->vertices) high = std::max(high, v.y);
  EXPECT_FLOAT_EQ(high, 0.25f);  // the listed half-metre box
}

// A stair board creaks for the player only, once; the floor below it for every step of the player.
TEST_F(CollisionTest, a_trigger_sounds_for_its_tag_only_at_its_own_place_with_its_noise_and_once_when_asked) {
  LoadSceneJson(R"({"objects": [
      {"name": "Walker", "tag": "Player", "components": [{"type": "BoxCollider"}]},
      {"name": "Cat", "components": [{"type": "BoxCollider"}]},
      {"name": "Board", "position": [2, 0, 0], "components": [{"type": "PlaySoundByTagOnTriggerEnter",
         "audioName": "Creak", "playOnce": true, "noiseIntensity": 2, "tagToDetect": "Player"}]},
      {"name": "Floor", "position": [0, -1, 0], "components": [{"type": "PlaySoundByTagOnTriggerEnter",
         "audioName": "Step", "tagToDetect": "Player"}]}]})");
  Step();
  auto enter = [&](const std::string& trigger, const std::string& who) {
    // Calls the trigger's handler directly with the collider of the one who enters, so nobody has
    // to be moved through the scene.
    On<Game::Interaction::PlaySoundByTagOnTriggerEnter>(trigger).OnTriggerEnter(*Find(who).GetComponent<Engine::Collider>());
  };
  // The cat has a collider but no tag, so neither trigger may answer it.
  enter("Board", "Cat");
  enter("Floor", "Cat");
  EXPECT_TRUE(audio.played.empty());
  enter("Board", "Walker");
  // The board is marked playOnce and stays silent at this second entry, while the floor below,
  // without the flag, sounds at both of its entries.
  enter("Board", "Walker");
  enter("Floor", "Walker");
  enter("Floor", "Walker");
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Creak", "Step", "Step"}));
  // These are the positions of the triggers. The walker stands at the origin throughout, so a
  // sound played at the walker's place would not match.
  EXPECT_EQ(audio.playedAt, (std::vector<glm::vec3>{{2.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}));
  // Each of the three sounds has its noise, even where no intensity is set: the board's 2 reads as
  // Medium and the floor's missing value as Silence.
  ASSERT_EQ(noise.noises.size(), 3u);
  EXPECT_EQ(noise.noises[0].first, glm::vec3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(noise.noises[0].second, Game::Audio::NoiseIntensity::Medium);
  EXPECT_EQ(noise.noises[1].second, Game::Audio::NoiseIntensity::Silence);
}

// Drop height, height at the contact, and which event a fall achieves.
struct FallCase {
  float droppedAt;
  float hitAt;
  // At most one of the two flags is true in a case. Both are false when the fall is too small to
  // count at all.
  bool success;
  bool failed;
};

class FallTest : public CollisionTest, public testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, a_fall_from_the_last_drop_height_achieves_the_success_or_the_short_fall_event) {
  const FallCase& c = GetParam();
  LoadSceneJson(R"({"objects": [{"name": "Hand"}, {"name": "Floor"},
      {"name": "Egg", "id": "egg", "components": [{"type": "BoxCollider"}, {"type": "Selectable"},
         {"type": "Grabbable", "itemTransform": {"ref": "egg"}},
         {"type": "AchieveCheckableEventOnFallFromHeight", "eventToAchieveOnCollisionName": "Broke",
          "eventToAchieveOnCollisionFailedName": "TooLow"}]}]})");
  Step();
  // The order matters: the drop takes its height from where the item is when OnDrop is raised. The
  // item must therefore be placed first, released second, and moved to the contact height last.
  Find("Egg").transform().SetPosition({0.0f, c.droppedAt, 0.0f});
  On<Game::Interaction::Grabbable>("Egg").OnDrop.Raise();  // released at that height
  Find("Egg").transform().SetPosition({0.0f, c.hitAt, 0.0f});
  Hit("Egg", "Floor");
  EXPECT_EQ(Achieved("Broke"), c.success);
  EXPECT_EQ(Achieved("TooLow"), c.failed);
}

// The fall is the drop height minus the contact height. 5 succeeds, 3 and 4 are short falls, and
// 1.5 is too little for either event. In the last case the item ends 5 higher than it was dropped,
// and that rise must not count as a fall of 5.
INSTANTIATE_TEST_SUITE_P(Heights, FallTest,
                         testing::Values(FallCase{5.0f, 0.0f, true, false}, FallCase{3.0f, 0.0f, false, true},
                                         FallCase{1.5f, 0.0f, false, false}, FallCase{4.0f, 0.0f, false, true},
                                         FallCase{1.0f, 6.0f, false, false}));

TEST_F(CollisionTest, a_second_high_fall_achieves_neither_event_once_the_success_is_achieved) {
  LoadSceneJson(R"({"objects": [{"name": "Floor"}, {"name": "Egg", "position": [0, -5, 0], "components": [
      {"type": "AchieveCheckableEventOnFallFromHeight", "eventToAchieveOnCollisionName": "Broke",
       "eventToAchieveOnCollisionFailedName": "TooLow"}]}]})");
  Step();
  // Achieved before Watch, so the tally starts at zero and counts only what the hit adds.
  events.GetCheckableEvent("Broke")->Achieve();
  Tally& broke = Watch("Broke");
  Hit("Egg", "Floor");
  EXPECT_EQ(broke.achieves, 0);
  // The short-fall event must stay silent as well: once the item has succeeded, later contacts are
  // ignored altogether.
  EXPECT_FALSE(Achieved("TooLow"));
}

TEST_F(CollisionTest, breaking_releases_the_pieces_once_and_pushes_them_only_with_the_explosion_set) {
  // A and B carry a Rigidbody and C does not. In the bomb, D has gravity switched off, so a fall
  // cannot be mistaken for the push.
  LoadSceneJson(R"({"objects": [{"name": "Floor"},
      {"name": "Jar", "components": [{"type": "Interactable"},
         {"type": "BreakOnCollision", "break_pieces": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}], "disableInteraction": true}],
       "children": [{"name": "A", "id": "a", "active": false, "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
                    {"name": "B", "id": "b", "active": false, "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true}]},
                    {"name": "C", "id": "c", "active": false}]},
      {"name": "Bomb", "components": [{"type": "BreakOnCollision", "break_pieces": [{"ref": "d"}], "doExplosionForce": true, "disableOnBreak": true}],
       "children": [{"name": "D", "id": "d", "position": [0.5, 0, 0], "components": [{"type": "SphereCollider"}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}]}]})");
  Step();
  Hit("Jar", "Floor");
  // A released piece is switched on, taken off its parent so that it no longer moves with the jar,
  // and handed to the physics by clearing isKinematic.
  for (const char* name : {"A", "B"}) {
    EXPECT_TRUE(Find(name).ActiveSelf());
    EXPECT_EQ(Find(name).transform().Parent(), nullptr);
    EXPECT_FALSE(Find(name).GetComponent<Engine::Rigidbody>()->IsKinematic());
  }
  // A piece without a Rigidbody is left as it was, here inactive.
  EXPECT_FALSE(Find("C").ActiveSelf());
  EXPECT_FALSE(On<Game::Interaction::Interactable>("Jar").Enabled());
  // Hidden by hand to make a second release visible: if the next hit broke the jar again, A would
  // be switched back on.
  Find("A").SetActive(false);
  Hit("Jar", "Floor");
  EXPECT_FALSE(Find("A").ActiveSelf());  // once only
  Hit("Bomb", "Floor", {0.0f, 0.0f, 0.0f});
  // The bomb is switched off by its own break. D still moves afterwards, so it must have left the
  // bomb before that.
  EXPECT_FALSE(Find("Bomb").ActiveSelf());
  Step(3);
  // The contact is at the origin and D starts at x = 0.5, so a push away from the contact moves it
  // towards larger x. The steps above give the physics time to move it.
  EXPECT_GT(Find("D").transform().Position().x, 0.5f);
}

TEST_F(CollisionTest, layers_change_for_the_listed_objects_and_an_unknown_layer_is_reported) {
  // Both components act on the same shard. The one with the unknown layer comes second, so the
  // check below also shows that it leaves the layer set by the first untouched.
  LoadSceneJson(R"({"objects": [{"name": "Floor"}, {"name": "Shard", "id": "shard"},
      {"name": "Cup", "components": [{"type": "ChangeLayerOnCollision", "layerName": "Ignore Raycast", "objectsToChangeLayer": [{"ref": "shard"}]},
         {"type": "ChangeLayerOnCollision", "layerName": "NoSuchLayer", "objectsToChangeLayer": [{"ref": "shard"}]}]}]})");
  Step();
  Hit("Cup", "Floor");
  EXPECT_EQ(Find("Shard").Layer(), Engine::LayerMask::NameToLayer("Ignore Raycast"));
  EXPECT_TRUE(log.Contains("no layer named 'NoSuchLayer'"));
}

// A source that hands out whatever the test has put in it. The item is null until the test sets it
// after loading, since no field is read from the scene.
class Stash final : public Game::Interaction::AppearItemSource {
 public:
  static void Reflect(Engine::TypeBuilder<Stash>&) {}
  Engine::GameObject* item = nullptr;
  Engine::GameObject* GetItem() override { return item; }
};
// Registration is what lets the scene text name "Stash" as a component type.
BRASK_REGISTER_COMPONENT(Stash);

TEST_F(CollisionTest, a_hidden_item_appears_above_the_broken_one_once_when_asked) {
  LoadSceneJson(R"({"objects": [{"name": "Floor"}, {"name": "Key", "active": false, "components": [{"type": "Rigidbody", "isKinematic": true}]},
      {"name": "Pot", "position": [2, 1, 0], "components": [{"type": "Stash"},
         {"type": "AppearItemOnCollision", "meetOnce": true, "disableOnCollision": true}]}]})");
  Step();
  On<Stash>("Pot").item = &Find("Key");
  Hit("Pot", "Floor");
  EXPECT_TRUE(Find("Key").ActiveSelf());
  // The pot is at (2, 1, 0), so the item appears half a metre above it. It is made non-kinematic
  // as well, so that it can fall from there.
  EXPECT_EQ(Find("Key").transform().Position(), glm::vec3(2.0f, 1.5f, 0.0f));
  EXPECT_FALSE(Find("Key").GetComponent<Engine::Rigidbody>()->IsKinematic());
  // The pot is switched off by the same hit, so the item must not depend on the pot staying
  // active.
  EXPECT_FALSE(Find("Pot").ActiveSelf());
  EXPECT_EQ(log.Count("Break on colision"), 1u);
}

TEST_F(CollisionTest, an_item_stuns_the_living_player_it_hits) {
  LoadSceneJson(R"({"objects": [{"name": "Floor"}, {"name": "Rock", "components": [{"type": "StunPlayerOnCollision"}]}]})");
  Step();
  auto& body = Create("Player");
  auto& stunned = body.AddComponent<BasicFakePlayer<Engine::Component>>();
  int stuns = 0;
  // Counts the stuns that reach the player. Of the three hits below only the second counts: the
  // floor is no player, and at the third the player is no longer alive.
  stunned.onStun = [&] { ++stuns; };
  Hit("Rock", "Floor");
  Hit("Rock", "Player");
  stunned.alive = false;
  Hit("Rock", "Player");
  EXPECT_EQ(stuns, 1);
}

// The manager and its list of overlays are bound in the constructor, before a test loads its
// scene. The list can still be changed later, as the test does to take the dazed overlay away.
struct DazedTest : CollisionTest {
  FakeGameInputControllerManager controls;
  DazedOverlay& dazed = Add<DazedOverlay>();
  DazedTest() {
    services.Bind<Game::Input::IGameInputControllerManager>().FromInstance(controls);
    controls.overlays = {&line, &dazed};
  }
};

TEST_F(DazedTest, the_dazed_overlay_shows_at_each_hit_of_the_player_or_a_part_of_them_and_not_without_the_overlay) {
  LoadSceneJson(R"({"objects": [{"name": "Floor"}, {"name": "Rock", "components": [{"type": "ShowStunPlayer2DEffectViewOnCollision"}]}]})");
  Step();
  auto& body = Create("Player");
  body.AddComponent<BasicFakePlayer<Engine::Component>>();
  // The head has no player component of its own, so the response must find the player through the
  // head's parent.
  Create("Head", &body.transform());
  Hit("Rock", "Floor");
  EXPECT_EQ(dazed.shows, 0);
  Hit("Rock", "Player");
  Hit("Rock", "Head");
  EXPECT_EQ(dazed.shows, 2);
  // Without the overlay in the list the hit must pass without trouble, and the count stays at 2.
  controls.overlays = {&line};
  Hit("Rock", "Player");
  EXPECT_EQ(dazed.shows, 2);
}

TEST_F(CollisionTest, a_tagged_contact_achieves_its_event_once_and_other_tags_are_logged) {
  LoadSceneJson(R"({"objects": [{"name": "Floor", "tag": "Ground"}, {"name": "Ball", "tag": "Ball"},
      {"name": "Hoop", "components": [{"type": "AchieveCheckableEventByTagOnCollision", "requiredTag": "Ball", "eventToAchieveOnCollision": "Scored"}]}]})");
  Step();
  Tally& scored = Watch("Scored");
  // Only the object is filled in, not the transform or the contact points, so this response may
  // rely on nothing but the object hit.
  Engine::Collision contact;
  contact.gameObject = &Find("Floor");
  Find("Hoop").GetComponent<Engine::Component>();
  // This response is reached through the engine's collision callback and not through IOnCollision,
  // so Hit is not used here and every component of the hoop is called.
  for (auto* c : Find("Hoop").GetComponents<Engine::Component>()) c->OnCollisionEnter(contact);
  contact.gameObject = &Find("Ball");
  for (int i = 0; i < 2; ++i)
    for (auto* c : Find("Hoop").GetComponents<Engine::Component>()) c->OnCollisionEnter(contact);
  // Two contacts with the ball, one achieve. The floor before them must not use up that single
  // chance.
  EXPECT_EQ(scored.achieves, 1);
  EXPECT_TRUE(log.Contains("no lanza evento, porque ha detectado otro tag:Ground"));
}

}  // namespace
}  // namespace Orvalis::Testing
