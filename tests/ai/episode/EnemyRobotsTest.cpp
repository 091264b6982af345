// The episode's robots on the test level: the prototype shuttling trash between its two work
// places and sounding its alarm, the board cleaner moving over a board of squares, and the
// animation spots that only mechs set off.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ai/episode/MRRobots.h"
#include "ai/reactions/ReactionSceneTest.h"
#include "core/services/IAudioResult.h"
#include "platform/animation/AnimationClip.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "world/puzzles/IBoard.h"
#include "world/puzzles/IBoardSquare.h"

namespace Orvalis::Testing {
namespace {

using namespace Brask::Game::IA::Enemy;
using Game::IA::State;

// --- the prototype ---

// A sound instance whose end the test decides.
class StubSound final : public Game::Audio::IAudioResult {
 public:
  // Starts as playing, so the alarm regards a new siren as still sounding until a test clears this
  // flag.
  bool playing = true;
  bool IsPlayed() const override { return true; }
  bool IsScheduled() const override { return true; }
  bool IsPlaying() const override { return playing; }
  Engine::AudioSource* Source() const override { return nullptr; }
  Engine::SoundVariation* actingVariation() const override { return nullptr; }
};

// Records the alarm's plays and stops; every play answers a new instance.
class AlarmAudio final : public Game::Audio::IAudioProvider {
 public:
  // Its size is the number of times the siren was started, and its last element is the instance a
  // test can end.
  std::vector<std::shared_ptr<StubSound>> plays;
  std::vector<std::string> stops;
  using Result = std::shared_ptr<Game::Audio::IAudioResult>;
  // Only the plays that follow a transform are recorded. The other play methods answer null and
  // leave no trace, so a siren started through one of them would not be counted.
  Result PlaySound(const std::string&, float, float, float) override { return nullptr; }
  Result PlaySound(const std::string&) override { return nullptr; }
  Result Play3DSoundAtTransform(const std::string&, Engine::Transform*, float, float, float) override { return nullptr; }
  // Forwards to the short overload, so a siren started through either one counts as a single play.
  Result Play3DSoundFollowingTransform(const std::string& name, Engine::Transform* t, float, float, float) override {
    return Play3DSoundFollowingTransform(name, t);
  }
  Result Play3DSoundFollowingTransform(const std::string&, Engine::Transform*) override {
    plays.push_back(std::make_shared<StubSound>());
    return plays.back();
  }
  // Records the name only; the playing flag of the stopped instance stays as it was.
  Result Stop3DSoundOfTransform(const std::string& name, Engine::Transform*) override {
    stops.push_back(name);
    return nullptr;
  }
  Result Play3DSoundAtTransform(const std::string&, Engine::Transform*) override { return nullptr; }
  Result Play3DSoundAtPosition(const std::string&, glm::vec3, float, float, float) override { return nullptr; }
  Result Play3DSoundAtPosition(const std::string&, glm::vec3) override { return nullptr; }
  std::shared_ptr<Game::Audio::IGetMixer> GetSfxMixer() override { return nullptr; }
  std::shared_ptr<Game::Audio::IGetMixer> GetMusicMixer() override { return nullptr; }
  void PauseSound() override {}
  void PauseMusic() override {}
  void UnPauseSound() override {}
  void UnPauseMusic() override {}
  void PauseEverything() override {}
  void UnpauseEverything() override {}
  void StopAll() override {}
  void StopSound(const std::string&) override {}
  void StopSoundWithFade(const std::string&, float) override {}
  void StopAll3DSoundOfTransform(Engine::Transform*) override {}
  void SetNormalPostEffects() override {}
  void SetHiddenPostEffects() override {}
  void SetPausedPostEffects() override {}
  void SetNoPausedPostEffects() override {}
  void MuteMusic() override {}
  void UnMuteMusic() override {}
  void MuteSound() override {}
  void UnMuteSound() override {}
  void SetMusicVolume(float) override {}
  void SetSoundVolume(float) override {}
};

// The constructor builds and starts the whole robot, so a test begins with it at (-3, 0, -3), no
// trash in hand and the normal face showing.
struct PrototypeTest : ReactionSceneTest {
  AlarmAudio alarm;
  Engine::GameObject& takePlace = Create("Bins");
  Engine::GameObject& throwPlace = Create("Chute");
  MRPrototypePatrolBehaviour* prototype = nullptr;
  MRPrototypeObjectsAnimationManager* objects = nullptr;
  std::vector<Engine::GameObject*> trash;
  Engine::GameObject* face = nullptr;
  Engine::GameObject* alarmFace = nullptr;
  Enemy robot;

  PrototypeTest() {
    // The two places are about 15.8 m apart (15 m in x, 5 m in z), so being within 1 m of one
    // rules out the other. The take place is 6 m from where the robot starts.
    takePlace.transform().SetPosition({-3.0f, 0.0f, 3.0f});
    throwPlace.transform().SetPosition({12.0f, 0.0f, -2.0f});
    // Off only while MakeEnemy runs, since extraParts adds the prototype's own patrol behaviour;
    // it is set back afterwards.
    defaultPatrol = false;
    // The objects manager is created and filled first because SetWork hands it to the patrol
    // behaviour.
    extraParts = [this](Enemy& e) {
      objects = &e.go->AddComponent<MRPrototypeObjectsAnimationManager>();
      objects->Inject(&time);
      std::vector<Engine::Ref<Engine::GameObject>> pieces;
      for (int i = 0; i < 3; ++i) {
        Engine::GameObject& piece = Create("Trash" + std::to_string(i), &e.go->transform());
        // The pieces start switched off, so taking trash shows up as pieces becoming active and
        // throwing as pieces becoming inactive.
        piece.SetActive(false);
        trash.push_back(&piece);
        pieces.push_back(&piece);
      }
      // The manager gets four slots (Trash0, null, Trash1, Trash2), while the fixture's own list
      // holds just the three real pieces, so Carried never meets the null.
      pieces.insert(pieces.begin() + 1, nullptr);  // an empty slot is skipped
      objects->SetTrash(std::move(pieces));
      face = &Create("Cheeks", &e.go->transform());
      alarmFace = &Create("AlarmCheeks", &e.go->transform());
      // Exactly one of the two faces shows at a time, starting with the normal one.
      alarmFace->SetActive(false);
      prototype = &e.go->AddComponent<MRPrototypePatrolBehaviour>();
      prototype->Inject(&time, &alarm);
      prototype->SetWork(&takePlace.transform(), {Engine::AnimationClip::Make("Wave", 0.5f)},
                         &throwPlace.transform(), {Engine::AnimationClip::Make("Shrug", 0.25f)}, objects);
      prototype->SetAlarm(face, alarmFace, "Siren");
      // The alarm lasts 2 s, which leaves room for several 200 ms flashes and a restart of the
      // siren within one sighting.
      Author(*prototype, R"({"seePlayerReactionTime": 2})");
    };
    robot = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Patrol, "Prototype");
    extraParts = nullptr;
    defaultPatrol = true;
    Start(robot);
    robot.anim->SetBool("isAlive", true);
  }
  int Carried() const {
    int n = 0;
    for (Engine::GameObject* piece : trash) n += piece->ActiveSelf() ? 1 : 0;
    return n;
  }
  float To(const Engine::GameObject& place) const {
    return glm::distance(robot.go->transform().Position(), place.transform().Position());
  }
};

TEST_F(PrototypeTest, it_takes_the_trash_at_one_place_throws_it_piece_by_piece_at_the_other_and_goes_back) {
  ASSERT_TRUE(StepUntil([&] { return Carried() == 3; }, 60 * 15));
  EXPECT_LT(To(takePlace), 1.0f);
  // The first piece goes as soon as throwing starts, so this stops on the frame that leaves two.
  ASSERT_TRUE(StepUntil([&] { return Carried() < 3; }, 60 * 30));
  EXPECT_LT(To(throwPlace), 1.0f);  // 1 m or more from the take place: the throw place
  EXPECT_EQ(Carried(), 2);
  // At 60 frames a second, 200 ms is 12 frames: after 11 nothing has changed, the 12th drops the
  // second piece and 12 more drop the third. The empty slot between the first two pieces costs no
  // extra wait.
  Step(11);
  EXPECT_EQ(Carried(), 2);
  Step(1);
  EXPECT_EQ(Carried(), 1);  // 200 ms later
  Step(12);
  EXPECT_EQ(Carried(), 0);
  EXPECT_TRUE(StepUntil([&] { return To(takePlace) < 1.0f; }, 60 * 30));  // back for more
}

TEST_F(PrototypeTest, a_sighting_flashes_the_alarm_face_and_restarts_the_ended_siren_until_the_reaction_time_has_passed) {
  robot.sight->OnTargetSeen.Raise();
  // Allows up to 2 s for the sighting to lead to the alarm. The siren is started once with it.
  ASSERT_TRUE(StepUntil([&] { return prototype->AlarmOn(); }, 120));
  ASSERT_EQ(alarm.plays.size(), 1u);
  int flips = 0;
  bool shown = alarmFace->ActiveSelf();
  for (int frame = 0; frame < 48; ++frame) {  // 0.8 s
    Step();
    if (alarmFace->ActiveSelf() != shown) ++flips;
    shown = alarmFace->ActiveSelf();
    // Checked on every frame: the faces swap within the same frame, so neither both nor none of
    // them is ever visible.
    EXPECT_NE(face->ActiveSelf(), alarmFace->ActiveSelf());
  }
  // 48 frames at 12 frames a flash give four changes.
  EXPECT_EQ(flips, 4);  // every 200 ms
  EXPECT_EQ(alarm.plays.size(), 1u);
  // Ends the siren as if the sound had run out. The next flash finds it silent and starts a new
  // one.
  alarm.plays.back()->playing = false;
  // Covers at least two flashes, yet only one play is added, because the new instance reports
  // itself as playing at the second flash.
  StepSeconds(0.45);
  EXPECT_EQ(alarm.plays.size(), 2u);  // started again at the next flash
  robot.sight->OnTargetSeen.Raise();  // a second sighting meanwhile changes nothing
  StepSeconds(0.1);
  EXPECT_EQ(alarm.plays.size(), 2u);
  ASSERT_TRUE(StepUntil([&] { return !prototype->AlarmOn(); }, 180));
  // One stop, when the reaction time is over, although the siren was started twice.
  EXPECT_EQ(alarm.stops, std::vector<std::string>{"Siren"});
  // Longer than two flashes, so a flash loop still running would show. The normal face has to be
  // the one left on.
  StepSeconds(0.5);
  EXPECT_TRUE(face->ActiveSelf());
  EXPECT_FALSE(alarmFace->ActiveSelf());
}

TEST_F(PrototypeTest, pieces_still_to_throw_when_the_robot_is_destroyed_stay_where_they_are) {
  std::vector<Engine::Ref<Engine::GameObject>> loose;
  // Created outside the robot's hierarchy, so destroying the robot does not destroy them and their
  // state can still be read.
  for (int i = 0; i < 3; ++i) loose.push_back(&Create("Loose" + std::to_string(i)));
  objects->SetTrash(loose);
  // Not awaited: the first piece is switched off before the call returns, and the others wait
  // their 200 ms turns.
  objects->ThrowTrash().Forget();
  EXPECT_FALSE(loose[0]->ActiveSelf());
  Engine::Destroy(*robot.go);
  // The two remaining pieces would need 400 ms, so after a full second they would be gone if the
  // throw had outlived the robot.
  StepSeconds(1.0);
  EXPECT_TRUE(loose[1]->ActiveSelf());  // the throw ended with the robot
  EXPECT_TRUE(loose[2]->ActiveSelf());
}

// --- the board cleaner ---

class StubSquare final : public Engine::Component, public Game::Puzzles::IBoardSquare {
 public:
  int row = 0, column = 0;
  bool checked = false;
  // Count the calls made by the cleaner, so a test can tell which step of the cleaning touched the
  // square.
  int prechecks = 0, enemyUnchecks = 0;
  std::int32_t Row() const override { return row; }
  void SetRow(std::int32_t value) override { row = value; }
  std::int32_t Column() const override { return column; }
  void SetColumn(std::int32_t value) override { column = value; }
  bool Checked() const override { return checked; }
  bool AccessibleFromUp() const override { return true; }
  bool AccessibleFromDown() const override { return true; }
  bool AccessibleFromRight() const override { return true; }
  bool AccessibleFromLeft() const override { return true; }
  glm::vec3 SquarePositionToInteract() const override { return transform().Position(); }
  void Check() override { checked = true; }
  void Uncheck() override { checked = false; }
  // Only counts; the checked flag is cleared by Uncheck. A cleaning that leaves the flag false and
  // this count at 1 has therefore called both.
  void EnemyUncheck() override { ++enemyUnchecks; }
  void PreCheck() override { ++prechecks; }
};

// A board of `rows` x `columns` squares 1 m apart; neighbours above, left, right, below.
class StubBoard final : public Engine::Component, public Game::Puzzles::IBoard {
 public:
  // Indexed by row, then column. It has to be filled with equally long rows before neighbours are
  // asked for, because the column count is read from the first row.
  std::vector<std::vector<StubSquare*>> squares;
  std::vector<Game::Puzzles::IBoardSquare*> GetAdjacentAccessibleSquares(
      const Game::Puzzles::IBoardSquare& square) const override {
    std::vector<Game::Puzzles::IBoardSquare*> next;
    const int r = square.Row(), c = square.Column();
    const int rows = static_cast<int>(squares.size()), columns = static_cast<int>(squares[0].size());
    // Each test drops a neighbour beyond the edge, so the corner (0, 0) yields only the squares to
    // its right and below. Diagonals are never neighbours.
    if (r > 0) next.push_back(squares[r - 1][c]);
    if (c > 0) next.push_back(squares[r][c - 1]);
    if (c + 1 < columns) next.push_back(squares[r][c + 1]);
    if (r + 1 < rows) next.push_back(squares[r + 1][c]);
    return next;
  }
  void ResetBoard() override {}
  // The flag is set before the event because the event carries no square: a listener has to look
  // at the flags to find out what changed. Setting the flag directly, as some tests do, checks a
  // square silently.
  void Check(int r, int c) {
    squares[r][c]->checked = true;
    OnSquareChecked.Raise();
  }
};

// Idle is the only state and has no transitions, so no transition uses up a trigger and tests can
// read with IsTriggerSet what the cleaner set or reset.
inline constexpr const char* CleanerController = R"({"type": "AnimatorController",
  "parameters": [{"name": "MoveUp", "type": "Trigger"}, {"name": "MoveDown", "type": "Trigger"},
                 {"name": "MoveLeft", "type": "Trigger"}, {"name": "MoveRight", "type": "Trigger"},
                 {"name": "Clean", "type": "Trigger"}, {"name": "Angry", "type": "Trigger"},
                 {"name": "IdleModifier", "type": "Float"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "motion": {"name": "Idle", "length": 1.0, "loop": true}}]}]})";

// Tests call Build first, which creates the squares and the cleaner. The robot and pulley are
// declared before the animator and rope because those are added to them during initialisation.
struct BoardCleanerTest : Engine::Testing::SceneTest {
  Engine::TweenSystem tweens{runtime};
  Engine::AnimatorSystem animators{runtime};
  StubBoard& board = Create("Board").AddComponent<StubBoard>();
  Engine::GameObject& robot = Create("Cleaner");
  Engine::GameObject& pulley = Create("Pulley");
  Engine::SkinnedMeshRenderer& rope = pulley.AddComponent<Engine::SkinnedMeshRenderer>();
  Engine::Animator& anim = robot.AddComponent<Engine::Animator>();
  MRBoardCleanerBehaviour* cleaner = nullptr;

  // Starts over the square at (row, column) of a board of that size, the rope at `weight`.
  void Build(int rows, int columns, int row, int column, float weight) {
    // The grid is filled with null pointers first, then each square is created, told its row and
    // column and stored in its place.
    board.squares.assign(rows, std::vector<StubSquare*>(columns));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        Engine::GameObject& go = Create("Square" + std::to_string(r) + std::to_string(c));
        // Columns run along x and rows along negative z, so square (2, 1) lies at (1, 0, -2) and
        // moving up a row means moving towards positive z.
        go.transform().SetPosition({static_cast<float>(c), 0.0f, static_cast<float>(-r)});
        auto& square = go.AddComponent<StubSquare>();
        square.row = r;
        square.column = c;
        board.squares[r][c] = &square;
      }
    anim.SetRuntimeAnimatorController(std::dynamic_pointer_cast<Engine::AnimatorController>(
        loader.AssetFromString(CleanerController, "Cleaner.json")));
    // The rope's length is shown by blend shape 0, so the renderer needs at least that one.
    rope.SetBlendShapeCount(1);
    cleaner = &robot.AddComponent<MRBoardCleanerBehaviour>();
    cleaner->Set(&board, board.squares[row][column], &anim, &pulley.transform(), &rope);
    // A move takes 0.5 s; the tests step 0.55 s to see it completed.
    Author(*cleaner, R"({"secondsToMovement": 0.5})");
    cleaner->SetPulleyValue(weight);
    robot.transform().SetPosition(board.squares[row][column]->SquarePositionToInteract());
    Step();
  }
  StubSquare* At(int r, int c) const { return board.squares[r][c]; }
};

TEST_F(BoardCleanerTest, a_checked_square_next_to_it_draws_it_there_and_a_farther_one_is_ignored) {
  Build(3, 3, 1, 1, 20.0f);
  board.Check(1, 0);  // two away from nothing: left of it, reachable
  EXPECT_TRUE(cleaner->Moving());
  EXPECT_TRUE(anim.IsTriggerSet("MoveLeft"));
  // This square is directly above the starting one and would have been a valid target a moment
  // earlier. It stays checked, but it is diagonal to the square the cleaner arrives on.
  board.Check(0, 1);  // checked during the move: unnoticed
  StepSeconds(0.55);
  EXPECT_FALSE(cleaner->Moving());
  EXPECT_EQ(cleaner->CurrentSquare(), At(1, 0));
  EXPECT_LT(glm::distance(robot.transform().Position(), At(1, 0)->SquarePositionToInteract()), 1e-3f);
  // The pulley has followed the robot to column 0.
  EXPECT_NEAR(pulley.transform().Position().x, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(cleaner->PulleyValue(), 20.0f);  // the rope keeps its length in a row
  EXPECT_TRUE(anim.IsTriggerSet("Clean"));
  // On arrival the cleaning trigger replaces the movement trigger.
  EXPECT_FALSE(anim.IsTriggerSet("MoveLeft"));

  // Both flags are cleared so that (1, 2) is the only checked square. It is two columns from the
  // cleaner at (1, 0), so it is not among its neighbours.
  At(0, 1)->checked = false;
  At(1, 0)->checked = false;
  board.Check(1, 2);  // two squares away
  EXPECT_FALSE(cleaner->Moving());
  EXPECT_EQ(cleaner->CurrentSquare(), At(1, 0));
}

TEST_F(BoardCleanerTest, a_checked_square_under_it_makes_it_angry_instead_of_moving) {
  Build(3, 3, 1, 1, 20.0f);
  // Set without an event, so nothing happens until the next check. That one is on a reachable
  // neighbour, which shows that the square underneath takes precedence.
  At(1, 1)->checked = true;
  board.Check(0, 1);
  EXPECT_FALSE(cleaner->Moving());
  EXPECT_TRUE(anim.IsTriggerSet("Angry"));
  // Cleaning has two steps: the first marks the square with PreCheck, the second unchecks it and
  // reports the enemy's uncheck. Both act on the square the cleaner is over.
  cleaner->BeginCleaningCurrentSquare();
  cleaner->CleanCurrentSquare();
  EXPECT_EQ(At(1, 1)->prechecks, 1);
  EXPECT_FALSE(At(1, 1)->checked);
  EXPECT_EQ(At(1, 1)->enemyUnchecks, 1);
}

TEST_F(BoardCleanerTest, moving_up_three_times_from_a_rope_of_twenty_gives_seventy_then_one_hundred_twice) {
  // A single column with the cleaner on its lowest row, so each checked square is the one directly
  // above it.
  Build(4, 1, 3, 0, 20.0f);
  std::vector<float> ropes;
  for (int row : {2, 1, 0}) {
    board.Check(row, 0);
    EXPECT_TRUE(anim.IsTriggerSet("MoveUp"));
    StepSeconds(0.55);
    ropes.push_back(cleaner->PulleyValue());
    EXPECT_FLOAT_EQ(rope.GetBlendShapeWeight(0), cleaner->PulleyValue());
    // The cleaner now hangs over this square; left checked, it would make the cleaner angry at the
    // next event instead of letting it move up.
    At(row, 0)->checked = false;
  }
  // The first row adds 50 to the weight, 20 to 70. The second would make 120 but ends at 100, and
  // the third stays there although the robot still moves.
  EXPECT_EQ(ropes, (std::vector<float>{70.0f, 100.0f, 100.0f}));
}

TEST_F(BoardCleanerTest, the_boards_reset_puts_it_back_on_its_first_square) {
  Build(3, 3, 1, 1, 20.0f);
  board.Check(0, 1);
  // Lets the move to (0, 1) finish, so the reset starts from a resting cleaner on another square.
  StepSeconds(0.55);
  board.OnReset.Raise();
  // One frame is enough, so the return is a jump and not a 0.5 s move.
  Step();
  EXPECT_EQ(cleaner->CurrentSquare(), At(1, 1));
  EXPECT_LT(glm::distance(robot.transform().Position(), At(1, 1)->SquarePositionToInteract()), 1e-3f);
}

// --- mech spots ---

struct MechSpotTest : ReactionSceneTest {};

TEST_F(MechSpotTest, only_a_mech_walking_in_sets_the_spot_off) {
  Engine::GameObject& spotObject = Create("Spot");
  // With its 2 m box centred 1 m up, the trigger covers x and z from 2 to 4 and reaches down to
  // the floor. The spot is its own rest place.
  spotObject.transform().SetPosition({3.0f, 1.0f, 3.0f});
  auto& box = spotObject.AddComponent<Engine::BoxCollider>();
  box.SetSize({2.0f, 2.0f, 2.0f});
  box.SetIsTrigger(true);
  auto& spot = spotObject.AddComponent<MRMechDoAnimationOnTriggerEnter>();
  spot.Set(&spotObject.transform(), {Engine::AnimationClip::Make("Wave", 0.5f)});
  int done = 0;
  Engine::Subscription counting = spot.OnAnimationDone.Add([&] { ++done; });
  // The collider and the kinematic body let the physics notice a walker entering the trigger. Both
  // enemies get them, so they do not explain a difference between the two.
  extraParts = [this](Enemy& e) {
    e.go->AddComponent<Engine::CapsuleCollider>();
    e.go->AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
  };
  Enemy guard = MakeEnemy({-3.0f, 0.0f, -3.0f}, {}, nullptr, State::Patrol, "Guard");
  Enemy mech = MakeEnemy({-3.0f, 0.0f, 3.0f}, {}, nullptr, State::Patrol, "Mech");
  // This component is what sets the mech apart from the guard for the spot.
  mech.go->AddComponent<MRMech>();
  extraParts = nullptr;
  Step();
  // The two go in one after the other, the guard first, and each is moved out again before the
  // next enters. The 1.5 s inside is three times the length of the spot's clip, so an animation
  // set off there has time to finish.
  for (Enemy* e : {&guard, &mech}) {
    e->anim->SetBool("isAlive", true);
    e->animator->StartWalking(false);
    e->walker->MoveToPositionInstant({3.0f, 0.0f, 3.0f});
    StepSeconds(1.5);
    e->walker->MoveToPositionInstant({-3.0f, 0.0f, -3.0f});
    Step(2);
  }
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace Orvalis::Testing
