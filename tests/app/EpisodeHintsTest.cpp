// The episode's hints played by its walkthrough, frame by frame: a world hint on the workshop's
// drawer, the hint zone before the study door with its badge and its rewarded video, the hints
// screen where the study's linked item is unlocked, and the diary that keeps the hint.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DemoSceneTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

class EpisodeHintsTest : public brask::testing::DemoSceneTest {
 protected:
  EpisodeHintsTest() {
    levelFolder = std::string(BRASK_SOURCE_DIR) + "/levels/episode";
    localization.LoadFolders({levelFolder, DemoFolder()});
  }

  bool Reached(const std::string& text) const { return FindLine("script: walkthrough: " + text) != std::string::npos; }
  bool Between(const std::string& from, const std::string& to) const { return Reached(from) && !Reached(to); }

  // A flag of the study's entry in the saved hint progress, as the store holds it now.
  bool StudyFlag(const std::string& flag) {
    const std::string saved = Engine::PlayerPrefs::GetString("Episode.HintsData");
    if (saved.empty()) return false;
    const nlohmann::json record = nlohmann::json::parse(saved, nullptr, false);
    if (!record.is_object() || !record.contains("Puzles")) return false;
    for (const auto& entry : record["Puzles"])
      if (entry.value("puzleName", "") == "episode_puzle_study") return entry["info"].value(flag, false);
    return false;
  }
  bool BadgeShown() {
    for (auto* object : runtime.FindObjectsOfType<Engine::Transform>(true))
      if (object->gameObject().Name() == "Badge" && object->Parent() &&
          object->Parent()->gameObject().Name() == "HintsBadge")
        return object->gameObject().ActiveInHierarchy();
    return false;
  }
};

TEST_F(EpisodeHintsTest, the_study_s_hints_unlock_by_a_video_and_by_the_hints_screen_and_the_diary_keeps_the_drawer_s_hint) {
  bool badgeBeforeTheZone = false, badgeInTheZone = false, pausedDuringTheVideo = false;
  bool descriptionBeforeTheVideo = false, descriptionAfterTheVideo = false, linkedBeforeTheUnlock = false;
  bool pausedInTheHints = false, badgeAfterOpening = true;
  ASSERT_TRUE(PlayWalkthrough("hints-for-the-study.txt", [&] {
    if (Between("to the ladder", "across the landing")) badgeBeforeTheZone |= BadgeShown();
    if (Between("the study's hint, for a video", "opening the hints")) {
      badgeInTheZone |= BadgeShown();
      pausedDuringTheVideo |= Engine::Time::TimeScale() == 0.0f;
      if (FindLine("Ad shown: rewarded video") == std::string::npos) descriptionBeforeTheVideo |= StudyFlag("dscUnlocked");
    }
    if (Between("opening the hints", "unlocking the study's key")) {
      descriptionAfterTheVideo |= StudyFlag("dscUnlocked");
      linkedBeforeTheUnlock |= StudyFlag("itemsUnlocked");
      pausedInTheHints |= Engine::Time::TimeScale() == 0.0f;
    }
    if (Between("unlocking the study's key", "closing the hints")) badgeAfterOpening = BadgeShown();
  }));
  // The drawer's own hint, shown while it is selected.
  EXPECT_NE(FindLine("Message: Something small rattles inside the drawer.", FindLine("walkthrough: the drawer's hint")),
            std::string::npos)
      << log.Text();
  // The zone raises the badge and offers the study's hint for a video, which pauses the game; its
  // reward unlocks the description, saves it and shows it.
  EXPECT_FALSE(badgeBeforeTheZone);
  EXPECT_TRUE(badgeInTheZone);
  EXPECT_TRUE(pausedDuringTheVideo);
  EXPECT_FALSE(descriptionBeforeTheVideo);
  EXPECT_TRUE(descriptionAfterTheVideo);
  const size_t video = FindLine("Ad shown: rewarded video 'ShowRewarded_PuzleDescription_Button'");
  ASSERT_NE(video, std::string::npos) << log.Text();
  EXPECT_NE(FindLine("Message: The study door on the landing takes a small brass key.", video), std::string::npos);
  // The open-hints key opens the screen on the study, which the badge preselects and then lowers;
  // the linked item unlocks at its button and is saved.
  const size_t opened = FindLine("walkthrough: opening the hints");
  EXPECT_NE(FindLine("Select puzle episode_puzle_study", opened), std::string::npos) << log.Text();
  EXPECT_TRUE(pausedInTheHints);
  EXPECT_FALSE(badgeAfterOpening);
  EXPECT_FALSE(linkedBeforeTheUnlock);
  EXPECT_TRUE(StudyFlag("itemsUnlocked"));
  // The diary holds the tip and the drawer's hint; the video's description is no world hint.
  EXPECT_NE(FindLine("Diary hints: The hints you find in the house are kept here. | Something small rattles inside the drawer.",
                     FindLine("walkthrough: opening the diary")),
            std::string::npos)
      << log.Text();
  // Opened again, the screen shows both sections of the study unlocked.
  const size_t again = FindLine("walkthrough: opening the hints again");
  EXPECT_NE(FindLine("Description: unlocked", again), std::string::npos);
  EXPECT_NE(FindLine("Linked: unlocked", again), std::string::npos);
  for (const auto& line : log.Lines())
    if (line.level == Engine::LogLevel::Warning || line.level == Engine::LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace
