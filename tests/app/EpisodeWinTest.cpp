// The episode level's winning walkthrough, played as `brask play --script` plays it: each of the
// way out's locks checked as the script reaches it, from the menu to the front door and the credits.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EpisodeSceneTest.h"
#include "core/checkable_events/ICheckableEventsProvider.h"
#include "interaction/Interactable.h"
#include "interaction/InteractableOpenClose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "interaction/items/IGrabbable.h"
#include "player/hands/IItemsGrabber.h"
#include "player/IPlayer.h"
#include "player/Player.h"
#include "player/movement/IPlayerMovement.h"
#include "platform/physics/CharacterController.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/TempFolder.h"
#include "world/puzzles/EnterCodeView.h"
#include "world/puzzles/swap/PlayerSwapper.h"

namespace {

using Orvalis::Game::Interaction::InteractableOpenClose;

class EpisodeWinTest : public brask::testing::EpisodeSceneTest {
 protected:
  bool Achieved(const std::string& event) {
    auto* events = MainService<Orvalis::CheckableEvents::ICheckableEventsProvider>();
    return events && events->GetCheckableEvent(event)->Achieved();
  }
  // The identifier of the item in the player's hands; empty when they carry nothing.
  std::string Carried() {
    auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::IPlayer>();
    auto* grabber = player ? player->ItemsGrabber() : nullptr;
    return grabber && grabber->CarryingItem() ? grabber->CurrentItem()->ItemIdentifier() : "";
  }
  // The character the player is, 0 or 1; -1 outside a game.
  int Character() {
    auto* swapper = runtime.FindObjectOfType<Orvalis::Game::Puzzles::PlayerSwapper>();
    return swapper ? swapper->CurrentPlayerID() : -1;
  }
  // Where the player's body stands; far east of and below the house outside a game.
  glm::vec3 Body() {
    auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::Player>();
    if (!player || !player->PlayerMovement() || !player->PlayerMovement()->CharacterController()) return {100, -100, 0};
    return player->PlayerMovement()->CharacterController()->transform().Position();
  }
  // The player's own camera; null outside a game.
  Engine::Camera* PlayerCamera() {
    auto* player = runtime.FindObjectOfType<Orvalis::Game::Player::Player>();
    if (!player) return nullptr;
    for (auto* camera : runtime.FindObjectsOfType<Engine::Camera>())
      if (camera->transform().IsChildOf(player->transform())) return camera;
    return nullptr;
  }
  // The active object of that name; null when there is none.
  Engine::Transform* Named(const std::string& name) {
    for (auto* transform : runtime.FindObjectsOfType<Engine::Transform>())
      if (transform->gameObject().Name() == name) return transform;
    return nullptr;
  }
  // Whether the camera looks at the object within `degrees` of its view's middle.
  bool InView(const std::string& name, float degrees) {
    Engine::Camera* camera = PlayerCamera();
    Engine::Transform* target = Named(name);
    if (!camera || !target) return false;
    const glm::vec3 to = glm::normalize(target->Position() - camera->transform().Position());
    return glm::dot(to, camera->transform().Forward()) > std::cos(glm::radians(degrees));
  }
  bool LeverUsable(const std::string& name) {
    Engine::Transform* lever = Named(name);
    auto* interactable = lever ? lever->gameObject().GetComponent<Orvalis::Game::Interaction::Interactable>() : nullptr;
    return interactable && interactable->Enabled();
  }
  bool Reached(const std::string& text) const { return FindLine("script: walkthrough: " + text) != std::string::npos; }
  // This game's front-door code, as the log shows it drawn.
  std::string DrawnCode() const {
    const size_t drawn = FindLine("Código de frontdoor: ");
    if (drawn == std::string::npos) return "";
    const std::string& line = log.Lines()[drawn].text;
    return line.substr(line.rfind(' ') + 1);
  }
  // The winning walkthrough with one step's input left out.
  std::string Without(const std::string& step, const std::string& input) {
    std::ifstream in(levelFolder + "/walkthroughs/complete-the-game.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(input, text.find("log walkthrough: " + step + "\n"));
    if (at == std::string::npos) return "";
    text.replace(at, input.size(), "wait 2\n");
    const std::string script = (folder / "changed.txt").string();
    std::ofstream(script) << text;
    return script;
  }
  Engine::Testing::TempFolder folder;
};

TEST_F(EpisodeWinTest, the_winning_walkthrough_crafts_the_eyepiece_swaps_characters_reads_the_order_sets_the_levers_dials_and_leaves) {
  bool doorShutBeforeTheCode = true, wheelsBeforeTheKeypad = false, wheelsAtTheKeypad = false;
  bool outsideWhileShut = false, markersSeenDark = false, litBeforeTheLever = false;
  bool boltsDrawnBeforeTheLevers = false;
  float fovThroughTheTelescope = 0.0f, fovAfter = 0.0f;
  std::vector<std::string> markersSeen, leversPulled;
  bool litAfterTheLever = false, boltsDrawnAtTheDoor = false, onThePorch = false;
  std::vector<std::string> order;  // the levers in the turns their posts' markers give
  std::string carriedToTheTube, carriedFromTheBench, carriedAfterTheSocket = "?";
  bool fittedBeforeTheSocket = false, socketAfterFitting = true, eyepieceShownAfterFitting = false;
  int characterAtTheTube = -1, characterInTheAttic = -1, characterBack = -1;
  float heightInTheAttic = 0.0f;
  std::string carriedInTheAttic = "?", carriedBack = "?";
  bool chainBeforeTheAttic = false, chainAfterTheWinch = false;
  ASSERT_TRUE(PlayWalkthrough("complete-the-game.txt", [&] {
    // The speaking tube hands the game to the other character in the attic, without the first
    // one's eyepiece; the attic's bell hands it back, the eyepiece with it.
    if (!Reached("calling through the speaking tube")) characterAtTheTube = Character();
    if (!Reached("as the other character")) chainBeforeTheAttic |= Achieved("ChainReleased");
    if (Reached("as the other character") && !Reached("ringing the attic's bell")) {
      characterInTheAttic = Character();
      heightInTheAttic = Body().y;
      if (carriedInTheAttic == "?") carriedInTheAttic = Carried();
    }
    if (Reached("ringing the attic's bell") && !Reached("west into the observatory")) chainAfterTheWinch = Achieved("ChainReleased");
    if (Reached("west into the observatory") && carriedBack == "?") {
      characterBack = Character();
      carriedBack = Carried();
    }
    // The lens carried to the tube and fitted into it makes the eyepiece, which the socket of the
    // telescope takes from the hands.
    if (Reached("fitting the lens into the tube") && carriedToTheTube.empty()) carriedToTheTube = Carried();
    if (Reached("west into the observatory") && !Reached("fitting the eyepiece")) carriedFromTheBench = Carried();
    if (!Reached("fitting the eyepiece")) fittedBeforeTheSocket |= Achieved("EyepieceFitted");
    if (Reached("looking through the telescope") && carriedAfterTheSocket == "?") {
      carriedAfterTheSocket = Carried();
      socketAfterFitting = Named("EyepieceSocket") != nullptr;
      eyepieceShownAfterFitting = Named("FittedEyepiece") != nullptr;
    }
    // Through the telescope the view narrows onto the garden's posts; the lever lights them.
    if (Reached("looking through the telescope") && !Reached("lighting the garden")) {
      if (auto* camera = PlayerCamera()) fovThroughTheTelescope = camera->FieldOfView();
      std::vector<std::string> seen;
      for (const char* marker : {"Marker1", "Marker2", "Marker3"})
        if (InView(marker, 10.0f)) seen.push_back(marker);
      if (seen.size() == 3 && markersSeen.empty()) markersSeen = seen;
      markersSeenDark |= seen.size() == 3 && !Achieved("GardenLit");
    }
    if (!Reached("lighting the garden")) litBeforeTheLever |= Achieved("GardenLit") || Named("Floodlight");
    if (Reached("leaving the telescope") && !Reached("back across")) litAfterTheLever |= Named("Floodlight") != nullptr;
    if (Reached("back across the workroom") && !Reached("climbing down"))
      if (auto* camera = PlayerCamera()) fovAfter = camera->FieldOfView();
    // The levers, each disabled as it is pulled, in the order the markers gave: the place of each
    // post (west, middle, east) holds the marker of its lever's turn.
    if (!Reached("pulling the levers")) boltsDrawnBeforeTheLevers |= Achieved("BoltsDrawn");
    if (Reached("pulling the levers") && !Reached("to the telegram")) {
      if (order.empty()) {
        const char* levers[] = {"LeverWest", "LeverMiddle", "LeverEast"};
        const char* posts[] = {"PostWest", "PostMiddle", "PostEast"};
        order.assign(3, "");
        for (int i = 0; i < 3; ++i)
          for (int k = 1; k <= 3; ++k)
            if (Named("Marker" + std::to_string(k))->Parent()->Parent()->gameObject().Name() == posts[i])
              order[k - 1] = levers[i];
      }
      for (const char* lever : {"LeverWest", "LeverMiddle", "LeverEast"})
        if (!LeverUsable(lever) && std::find(leversPulled.begin(), leversPulled.end(), lever) == leversPulled.end())
          leversPulled.push_back(lever);
    }
    if (Reached("to the telegram") && !Reached("opening the front door")) boltsDrawnAtTheDoor |= Achieved("BoltsDrawn");
    const bool wheels = !runtime.FindObjectsOfType<Orvalis::Game::Puzzles::KeyCodeInput>().empty();
    if (!Reached("using the keypad")) wheelsBeforeTheKeypad |= wheels;
    if (Reached("dialling") && !Reached("to the front door")) wheelsAtTheKeypad |= wheels;
    if (!Reached("opening the front door")) doorShutBeforeTheCode &= !Open("FrontDoor");
    if (!Open("FrontDoor")) outsideWhileShut |= Body().x < -10.1f;
    else onThePorch |= Body().x < -10.5f;
  }));
  EXPECT_EQ(carriedToTheTube, "Lens");
  EXPECT_EQ(carriedFromTheBench, "Eyepiece");
  EXPECT_NE(FindLine("El resultado de craftear Lens y Tube es Eyepiece", FindLine("walkthrough: fitting the lens")), std::string::npos);
  EXPECT_EQ(characterAtTheTube, 1) << "a game begins with character 1";
  EXPECT_EQ(characterInTheAttic, 0);
  EXPECT_GT(heightInTheAttic, 6.4f) << "on the attic's floor, above the workroom's ceiling";
  EXPECT_EQ(carriedInTheAttic, "");
  EXPECT_FALSE(chainBeforeTheAttic);
  EXPECT_TRUE(chainAfterTheWinch);
  EXPECT_EQ(characterBack, 1);
  EXPECT_EQ(carriedBack, "Eyepiece");
  EXPECT_FALSE(fittedBeforeTheSocket);
  EXPECT_EQ(carriedAfterTheSocket, "") << "the socket takes the eyepiece from the hands";
  EXPECT_FALSE(socketAfterFitting);
  EXPECT_TRUE(eyepieceShownAfterFitting);
  EXPECT_LT(FindLine("Message: The eyepiece clicks into the telescope", FindLine("walkthrough: fitting the eyepiece")),
            FindLine("walkthrough: looking through the telescope"));
  EXPECT_FLOAT_EQ(fovThroughTheTelescope, 20.0f);
  EXPECT_FLOAT_EQ(fovAfter, 60.0f);
  EXPECT_EQ(markersSeen.size(), 3u) << "every marker in the telescope's view";
  EXPECT_TRUE(markersSeenDark) << "the view reaches the posts before the garden is lit";
  EXPECT_FALSE(litBeforeTheLever);
  EXPECT_TRUE(litAfterTheLever);
  EXPECT_EQ(leversPulled, order);
  EXPECT_FALSE(boltsDrawnBeforeTheLevers);
  EXPECT_TRUE(boltsDrawnAtTheDoor);
  EXPECT_LT(FindLine("Message: The bolts slide back with a clank", FindLine("walkthrough: pulling the levers")),
            FindLine("walkthrough: to the telegram"));
  EXPECT_FALSE(wheelsBeforeTheKeypad);
  EXPECT_TRUE(wheelsAtTheKeypad);
  EXPECT_TRUE(doorShutBeforeTheCode);
  EXPECT_FALSE(outsideWhileShut) << "the front wall and its door hold the player in";
  EXPECT_TRUE(onThePorch);

  // The telegram shows the code drawn for this game; the keypad takes it once dialled.
  const std::string code = DrawnCode();
  ASSERT_EQ(code.size(), 3u) << log.Text();
  const size_t read = FindLine("Message: " + code, FindLine("walkthrough: reading the telegram"));
  EXPECT_LT(read, FindLine("walkthrough: to the keypad")) << log.Text();
  const size_t unlocked = FindLine("Message: The keypad clicks: the front door is unlocked", FindLine("walkthrough: dialling"));
  EXPECT_LT(unlocked, FindLine("walkthrough: to the front door")) << log.Text();

  // Out on the porch the game is won: the credits, the end screen, the menu again.
  const size_t porch = FindLine("walkthrough: out onto the porch");
  const size_t credits = FindLine("End of game: the credits roll", porch);
  EXPECT_NE(porch, std::string::npos) << log.Text();
  EXPECT_NE(credits, std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Loaded scene is Menu", credits), std::string::npos) << log.Text();
  for (const auto& line : log.Lines())
    if (line.level > Engine::LogLevel::Info) ADD_FAILURE() << line.text;
}

// Each lock left alone keeps the front door shut: it answers with that lock's message, and the
// game is not won.
struct LockCase {
  const char* step;      // the walkthrough's step whose use is left out
  const char* event;     // the lock's event, never achieved
  const char* message;   // the front door's answer
};
class EpisodeLockTest : public EpisodeWinTest, public testing::WithParamInterface<LockCase> {};

TEST_P(EpisodeLockTest, the_front_door_stays_shut_while_one_of_its_locks_is_left_alone) {
  const std::string script = Without(GetParam().step, "key down E\nwait 1\nkey up E\n");
  ASSERT_FALSE(script.empty());
  bool achieved = false;
  ASSERT_TRUE(PlayScript(script, [&] { achieved |= Achieved(GetParam().event); }));
  EXPECT_FALSE(achieved);
  EXPECT_NE(FindLine(std::string("Message: ") + GetParam().message, FindLine("walkthrough: opening the front door")),
            std::string::npos)
      << log.Text();
  EXPECT_EQ(FindLine("End of game: the credits roll"), std::string::npos) << log.Text();
}
INSTANTIATE_TEST_SUITE_P(
    Locks, EpisodeLockTest,
    testing::Values(LockCase{"using the keypad", "FrontDoorCodeEntered", "The front door is locked; its keypad waits for a code"},
                    LockCase{"as the other character, turning the attic's winch", "ChainReleased",
                             "A chain from the attic still holds the front door"}));

// Without the lens fitted into the tube there is no eyepiece: the socket refuses the lens and the
// telescope stays out of use.
TEST_F(EpisodeWinTest, without_the_crafted_eyepiece_the_socket_refuses_the_lens_and_the_telescope_shows_nothing) {
  const std::string script = Without("fitting the lens into the tube", "key down R\nwait 1\nkey up R\n");
  ASSERT_FALSE(script.empty());
  float fov = 0.0f;
  std::string carriedAtTheSocket;
  ASSERT_TRUE(PlayScript(script, [&] {
    if (Reached("fitting the eyepiece") && !Reached("looking through")) carriedAtTheSocket = Carried();
    if (Reached("lighting the garden") && !Reached("leaving the telescope"))
      if (auto* camera = PlayerCamera()) fov = camera->FieldOfView();
  }));
  EXPECT_EQ(carriedAtTheSocket, "Lens");
  EXPECT_NE(FindLine("Message: That does not fit the telescope", FindLine("walkthrough: fitting the eyepiece")), std::string::npos)
      << log.Text();
  EXPECT_FLOAT_EQ(fov, 60.0f) << "no view through the telescope";
  EXPECT_EQ(FindLine("El resultado de craftear"), std::string::npos);
}

// Pulled in another order the levers spring back and the bolts stay shot: the front door answers so.
TEST_F(EpisodeWinTest, levers_pulled_out_of_order_spring_back_and_leave_the_front_door_bolted) {
  std::ifstream in(levelFolder + "/walkthroughs/complete-the-game.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // West, middle, east instead of east, middle, west: the turns between the levers reversed.
  const size_t from = text.find("log walkthrough: pulling the levers");
  const size_t to = text.find("log walkthrough: to the telegram");
  ASSERT_NE(from, std::string::npos);
  std::string block = text.substr(from, to - from);
  for (size_t at = 0; (at = block.find("mouse ", at)) != std::string::npos; at += 6) {
    if (block[at + 6] == '-') block.erase(at + 6, 1);
    else block.insert(at + 6, "-");
  }
  block += "mouse -10.8 0 4\n";  // facing as the winning walk does after its last lever
  text.replace(from, to - from, block);
  const std::string script = (folder / "wrong-order.txt").string();
  std::ofstream(script) << text;
  bool boltsDrawn = false, leversReady = false;
  ASSERT_TRUE(PlayScript(script, [&] {
    boltsDrawn |= Achieved("BoltsDrawn");
    if (Reached("opening the front door") && !Reached("out onto the porch"))
      leversReady = LeverUsable("LeverWest") && LeverUsable("LeverMiddle") && LeverUsable("LeverEast");
  }));
  EXPECT_FALSE(boltsDrawn);
  EXPECT_TRUE(leversReady) << "ready for another try";
  EXPECT_NE(FindLine("Message: The levers spring back", FindLine("walkthrough: pulling the levers")), std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Message: The front door's bolts are still shot", FindLine("walkthrough: opening the front door")),
            std::string::npos)
      << log.Text();
  EXPECT_FALSE(Open("FrontDoor"));
  EXPECT_EQ(FindLine("End of game: the credits roll"), std::string::npos) << log.Text();
}

}  // namespace
