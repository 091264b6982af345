// The episode's own cutscenes, on the demo's cutscene manager template: its introduction played by
// its walkthrough, and its credits and game-over cutscenes speaking its own lines in each language.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DemoSceneTest.h"
#include "core/services/ICutsceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace {

// Plays the episode's cutscenes and judges them by the log, where each subtitle leaves a line, and
// by the intro camera's position. The constructor sets the level folder and loads the texts of
// both the episode and the demo, so a demo line could be spoken by mistake; the tests therefore
// also check that none is. The introduction runs through a walkthrough, while the endings are
// started straight from the cutscene manager, once per language.
class EpisodeCutscenesTest : public brask::testing::DemoSceneTest {
 protected:
  EpisodeCutscenesTest() {
    levelFolder = std::string(BRASK_SOURCE_DIR) + "/levels/episode";
    localization.LoadFolders({levelFolder, DemoFolder()});
  }

  Engine::GameObject* Camera(const std::string& name) {
    for (auto* camera : runtime.FindObjectsOfType<Engine::Camera>(true))
      if (camera->gameObject().Name() == name) return &camera->gameObject();
    return nullptr;
  }
};

TEST_F(EpisodeCutscenesTest, the_introduction_moves_its_camera_across_the_hall_under_its_three_subtitles) {
  const std::vector<std::string> lines = {"Subtitle: Rain on the hill. The front door swings shut behind you.",
                                          "Subtitle: Somewhere upstairs, your host has left you a letter.",
                                          "Subtitle: Read it, and find your way out before the night is over."};
  // -100 marks a line not yet heard. It lies far outside the camera's path, so a missing line
  // fails the checks below: with -3.4, -100 and 1.5, the first comparison is already false.
  std::vector<float> cameraXAtLine(lines.size(), -100.0f);
  ASSERT_TRUE(PlayWalkthrough("intro-watched.txt", [&] {
    for (size_t i = 0; i < lines.size(); ++i)
      if (cameraXAtLine[i] == -100.0f && FindLine(lines[i]) != std::string::npos)
        if (Engine::GameObject* camera = Camera("IntroCamera")) cameraXAtLine[i] = camera->transform().Position().x;
  }));
  // The camera starts in the hall's south-west corner and glides east toward the workshop door.
  EXPECT_NEAR(cameraXAtLine[0], -3.4f, 0.3f);
  EXPECT_LT(cameraXAtLine[0], cameraXAtLine[1]);
  EXPECT_LT(cameraXAtLine[1], cameraXAtLine[2]);
  EXPECT_LT(cameraXAtLine[2], 1.7f);
  // Each search starts where the previous one matched, so subtitles in the wrong order fail as
  // surely as missing ones.
  size_t previous = FindLine("walkthrough: watching the introduction");
  for (const auto& line : lines) {
    const size_t at = FindLine(line, previous);
    ASSERT_NE(at, std::string::npos) << line << "\n" << log.Text();
    previous = at;
  }
  EXPECT_NE(FindLine("Transition title: Find the way upstairs", previous), std::string::npos) << log.Text();
  // No demo line is spoken.
  EXPECT_EQ(FindLine("The guard walks his rounds"), std::string::npos);
  for (const auto& line : log.Lines())
    if (line.level != Engine::LogLevel::Info && line.level != Engine::LogLevel::Debug) ADD_FAILURE() << line.text;
}

// The texts are looked for inside log lines, so a value may be just the start of a subtitle, as
// the credits values are.
struct EndingLines {
  const char* language;
  const char* credits;
  const char* gameOver1;
  const char* gameOver2;
};

class EpisodeEndingCutscenesTest : public EpisodeCutscenesTest, public ::testing::WithParamInterface<EndingLines> {};

TEST_P(EpisodeEndingCutscenesTest, the_credits_and_game_over_cutscenes_speak_the_episode_s_own_lines) {
  const EndingLines& expected = GetParam();
  LoadLevel(levelFolder);
  Step(420);  // the splash, then the main menu's wait
  // Set before the first cutscene plays, because the subtitles are expected in this language
  // alone.
  ASSERT_TRUE(localization.SetCurrentLanguage(expected.language));
  auto* cutscenes = MainService<Orvalis::Game::Cutscenes::ICutsceneManager>();
  ASSERT_NE(cutscenes, nullptr);
  for (const char* name : {"Credits", "GameOver1", "GameOver2"}) {
    auto play = cutscenes->PlayCutscene(name, 0, false, true, {});
    // Reaching 600 frames is not a failure in itself: the cutscene is stopped and the log decides
    // whether its line was spoken.
    for (int frame = 0; frame < 600 && !play.IsCompleted(); ++frame) Step();
    // Stopped even when it has completed, then given five frames, so that each cutscene starts
    // with the one before it ended.
    cutscenes->StopCutscenes();
    Step(5);
  }
  for (const char* line : {expected.credits, expected.gameOver1, expected.gameOver2})
    EXPECT_NE(FindLine(std::string("Subtitle: ") + line), std::string::npos) << line << "\n" << log.Text();
  // Both languages' demo endings are ruled out in each run, which also catches a fallback to the
  // demo's text in the other language.
  EXPECT_EQ(FindLine("The end of the demo"), std::string::npos);
  EXPECT_EQ(FindLine("Fin de la demostración"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, EpisodeEndingCutscenesTest,
    ::testing::Values(EndingLines{"English", "You leave the house on the hill behind",
                                  "The lamps go out one by one. The house keeps its guest.",
                                  "The front door stays shut. The night is long on the hill."},
                      EndingLines{"Spanish", "Dejas atrás la casa de la colina",
                                  "Las lámparas se apagan una a una. La casa se queda con su invitado.",
                                  "La puerta principal sigue cerrada. La noche es larga en la colina."}));

}  // namespace
