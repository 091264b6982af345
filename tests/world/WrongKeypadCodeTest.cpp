// A wrong code on an in-world keypad: a sound and a noise at the keypad's listener, nothing for an
// empty code or the right one.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interaction/InteractionSceneTest.h"
#include "interaction/codes/CodeScreen.h"
#include "interaction/codes/PasswordsProvider.h"

namespace Orvalis::Testing {
namespace {

struct WrongKeypadCodeTest : InteractionSceneTest {
  Game::Interaction::PasswordsProvider passwords;
  Game::Interaction::CodeScreen* screen = nullptr;

  WrongKeypadCodeTest() {
    // Bound before the scene loads, so the provider is already available to components created
    // from the JSON.
    services.Bind<Game::Interaction::IPasswordsProvider>().FromInstance(passwords);
    LoadSceneJson(R"({"objects": [
      {"name": "Screen", "id": "screen", "components": [{"type": "CodeScreen", "codeLength": 4}]},
      {"name": "Alarm", "position": [3, 0, 1], "components": [{"type": "PlaySoundOnEnterWrongScreenCode", "audioName": "Buzzer",
        "noiseIntensity": "Strong", "codeScreen": {"ref": "screen"}, "passwordID": "keypad"}]}]})");
    Step();
    screen = &On<Game::Interaction::CodeScreen>("Screen");
  }
  void Enter(const std::string& code) {
    // Clearing first keeps digits left from an earlier call out of this code.
    screen->PressClear();
    screen->AddCaracter(code);
    screen->PressEnterCode();
  }
};

TEST_F(WrongKeypadCodeTest, a_wrong_code_sounds_and_makes_a_noise_at_the_listener_and_empty_or_right_codes_do_nothing) {
  // The code is registered after the constructor has loaded and stepped the scene, so the listener
  // has to pick it up later than that.
  passwords.RegisterPassword("keypad", "0472");
  Enter("");
  Enter("0472");
  // Checked before the wrong code goes in, so a sound from either earlier entry can't be mistaken
  // for the expected one.
  EXPECT_TRUE(audio.played.empty());
  EXPECT_TRUE(noise.noises.empty());
  Enter("0471");
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Buzzer"}));
  ASSERT_EQ(noise.noises.size(), 1u);
  // The noise comes from Alarm's position, since Screen is given none in the JSON.
  EXPECT_EQ(noise.noises[0].first, glm::vec3(3, 0, 1));
  EXPECT_EQ(noise.noises[0].second, Game::Audio::NoiseIntensity::Strong);
}

TEST_F(WrongKeypadCodeTest, with_no_code_drawn_every_non_empty_code_is_wrong) {
  // No password is registered here, so "0000" buzzes once and the empty entry after it adds
  // nothing.
  Enter("0000");
  Enter("");
  EXPECT_EQ(audio.played, (std::vector<std::string>{"Buzzer"}));
}

}  // namespace
}  // namespace Orvalis::Testing
