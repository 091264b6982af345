/*
 * Gives tests scripted collaborators whose calls can be compared as one ordered list of strings.
 * The recording doubles share a journal through a common base, and the screens add fades that end
 * at once or after game time. A test owns the journal and the doubles, sets their public fields to
 * script answers, then runs the sequence and reads the lines back. With default settings the tasks
 * handed out are already finished, so the code under test runs on without waiting. Members that
 * write nothing return fixed neutral values, such as null, false or zero.
 */
#pragma once
// Stand-ins for what the main game sequence drives: screens, cutscenes, the starting situations,
// the player's input, and the game-wide services of the later subsystems. Each writes its calls
// into one shared journal, in order, as "<who> <call>"; fades complete at once.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ai/doors/IEnemyDoorTrigger.h"
#include "ai/zones/IZonesDataProvider.h"
#include "core/services/ICutsceneManager.h"
#include "core/services/INoiseManager.h"
#include "core/services/ISceneTransitionView.h"
#include "core/views/View.h"
#include "flow/progress/IGameProgressService.h"
#include "input/IPlayerInputController.h"
#include "interaction/IInteractable.h"
#include "interaction/IOpenClose.h"
#include "interaction/codes/IPasswordGenerator.h"
#include "interaction/items/IItemsFacade.h"
#include "platform/async/FrameScheduler.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Component.h"
#include "player/hands/IItemsInteractorPreview.h"
#include "player/chase/IPlayerChaseDetector.h"
#include "player/hands/IPlayerTrapMaker.h"
#include "screens/ICompleteGameUIView.h"
#include "screens/IGameOverUIView.h"
#include "screens/ILifeProgressView.h"
#include "screens/IMainMenu.h"
#include "screens/IPauseUIView.h"
#include "screens/widgets/IIntWidget.h"
#include "world/cutscenes/ICutscene.h"
#include "world/cutscenes/ICutsceneFromPlayerSwaperProvider.h"
#include "world/puzzles/IFirstPuzzleManager.h"

namespace Orvalis::Testing {

using Journal = std::vector<std::string>;

// Base for the doubles that record. Several objects can point at the same journal, and then the
// order of its lines is the order of the calls across all of them.
class Journaling {
 public:
  // Borrowed, so the journal must outlive every call made on the double. While it is null, calls
  // still return their usual answers but leave no line.
  Journal* journal = nullptr;
  // Prefix that tells apart doubles making the same call. With "menu" here, a Show call is
  // recorded as "menu Show"; left empty, the line begins with a space.
  std::string who;

 protected:
  // Appends and never clears, so a test that checks phases separately has to empty the journal
  // itself between them.
  void Write(const std::string& call) const {
    if (journal) journal->push_back(who + " " + call);
  }
};

// A view whose shows and hides are written down ("Show 0.5", "Show" for the default fade) and
// complete at once, or, when `timed`, after their seconds of game time.
template <class... Interfaces>
class JournalView : public Views::View, public Interfaces..., public Journaling {
 public:
  // Affects only the overloads that take seconds; a Show or Hide without a duration finishes at
  // once even when this is set.
  bool timed = false;
  Engine::Task<> Show(Engine::CancellationToken) override {
    Write("Show");
    return {};
  }
  // The line is written before the fade starts, so in a timed view it marks the beginning of the
  // fade and not its end. Formatting with {} drops needless decimals: 0.5f gives "Show 0.5" and
  // 2.0f gives "Show 2".
  Engine::Task<> Show(float seconds, Engine::CancellationToken) override {
    Write(fmt::format("Show {}", seconds));
    return Fade(seconds);
  }
  Engine::Task<> Hide(Engine::CancellationToken) override {
    Write("Hide");
    return {};
  }
  Engine::Task<> Hide(float seconds, Engine::CancellationToken) override {
    Write(fmt::format("Hide {}", seconds));
    return Fade(seconds);
  }
  // Takes nothing from the resolver, so a view can be used without any service being bound.
  void Inject(Engine::Resolver&) override {}

 private:
  // Shared by the timed Show and Hide. The callers' cancellation token is not passed on, so the
  // length of the wait depends on the seconds alone.
  Engine::Task<> Fade(float seconds) {
    // A zero or negative duration also finishes at once, so a timed view does not cost a frame for
    // an instant show.
    if (!timed || seconds <= 0.0f) return {};
    return Engine::DelaySpan(seconds);
  }
};

// Answers StartGame from `answers` in order (false once they run out).
class FakeMainMenu final : public JournalView<Views::IMainMenu> {
 public:
  // Consumed from the front, one per StartGame. With {false, true} the first call answers false,
  // the second true, and the third false again because the queue is empty.
  std::deque<bool> answers;
  Views::ISettingsView* SettingsView() const override { return nullptr; }
  Engine::Task<bool> StartGame(Engine::CancellationToken) override {
    Write("StartGame");
    // Starts as false so that an empty queue gives a definite answer and front() is never called
    // on it.
    bool answer = false;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    return Engine::Task<bool>::FromResult(answer);
  }
  void CloseGame() override {}
};

class FakeLifeProgressView final : public JournalView<Views::ILifeProgressView> {
 public:
  Engine::Task<> ShowLifeProgress(Engine::CancellationToken) override {
    Write("ShowLifeProgress");
    return {};
  }
};

class FakeTransitionView final : public JournalView<Views::ISceneTransitionView> {
 public:
  // Borrowed and null by default; a test whose sequence shows the life progress through this view
  // has to set it first.
  FakeLifeProgressView* lifeProgress = nullptr;
  Engine::Task<> ShowTitle(std::string title, std::string subtitle, Engine::CancellationToken) override {
    // The quotes keep empty arguments visible: title "Day 1" without a subtitle is recorded as
    // "ShowTitle 'Day 1' ''".
    Write(fmt::format("ShowTitle '{}' '{}'", title, subtitle));
    return {};
  }
  Views::ILifeProgressView* LifeProgressView() const override { return lifeProgress; }
};

// An option widget that only keeps its value; the real ones live in the screens.
class FakeIntWidget final : public Engine::Component, public UI::Widgets::IIntWidget {
 public:
  std::int32_t selected = 0;
  std::string property;
  const std::string& PropertyName() const override { return property; }
  bool Initialized() const override { return true; }
  void Load() override {}
  // Only this call raises the event. SetInt changes the value silently, so a test that imitates
  // the player picking an option sets the value first and then calls UpdateValue, and listeners
  // reading GetInt see the new one.
  void UpdateValue() override { OnUpdateValue.Raise(); }
  void SetInteractable(bool) override {}
  std::int32_t GetInt() const override { return selected; }
  void SetInt(std::int32_t value) override { selected = value; }
};

class FakePauseView final : public JournalView<Views::IPauseUIView> {
 public:
  // Borrowed; stays null unless a test supplies a widget.
  UI::Widgets::IIntWidget* widget = nullptr;
  UI::Widgets::IIntWidget* ControlsHintsWidget() const override { return widget; }
  // Goes through the Hide without a duration, so the journal shows "Hide" and not "BackToMenu",
  // and the task is finished at once even in a timed view.
  Engine::Task<> BackToMenu(Engine::CancellationToken token) override { return Hide(token); }
};

// Completes when the player presses back to menu: at once unless `waitForBack`. The first
// `playAgainTimes` completions answer play again.
class FakeCompleteGameView final : public JournalView<Views::ICompleteGameUIView> {
 public:
  bool waitForBack = false;
  // Counts down with each ShowGameComplete. With 1, the first showing answers play again and the
  // second does not, which lets a test run the ending twice and then stop.
  int playAgainTimes = 0;
  // Used only with `waitForBack`. Each showing replaces it, so a test must complete it after
  // ShowGameComplete was called; completing it earlier does not release the later wait.
  Engine::TaskCompletionSource<> back;
  Engine::Task<> ShowGameComplete(std::string textKey, Engine::CancellationToken) override {
    Write(fmt::format("ShowGameComplete '{}'", textKey));
    // The answer is settled when the screen is shown, before any wait, so PlayAgainChosen already
    // holds it while the task is still pending. It keeps that value until the next showing.
    playAgain = playAgainTimes > 0;
    if (playAgain) --playAgainTimes;
    if (!waitForBack) return {};
    // A fresh source is needed for each showing, because one completed for an earlier showing
    // would not make the caller wait again.
    back = {};
    return back.Task();
  }
  bool PlayAgainChosen() const override { return playAgain; }

 private:
  bool playAgain = false;
};

// A test presses its buttons by raising OnChoice.
class FakeGameOverView final : public JournalView<Views::IGameOverUIView> {
 public:
  Engine::Task<> ShowGameOver(std::string subtitleKey, Engine::CancellationToken) override {
    Write(fmt::format("ShowGameOver '{}'", subtitleKey));
    return {};
  }
};

// A cutscene made of data only: it has no journal, and playing, skipping or seeking changes
// nothing. A test fills in the public fields and lists it in a manager.
class FakeCutscene : public Game::Cutscenes::ICutscene {
 public:
  std::string name;
  Engine::Transform* object = nullptr;
  // Also returned as Duration. Since CurrentTime stays 0, the whole length is always still left,
  // and the three values agree: with 5 here, duration 5 minus time 0 leaves 5.
  float leftTime = 0.0f;
  const std::string& CutSceneName() const override { return name; }
  Engine::Transform* Transform() const override { return object; }
  float LeftTime() const override { return leftTime; }
  Game::ICutsceneSubtitles* Subtitles() const override { return nullptr; }
  bool IsGamePlayCutScene() const override { return false; }
  bool RestartEnemiesAfterCutscene() const override { return false; }
  bool CanSkip() const override { return false; }
  bool Skipped() const override { return false; }
  bool UseGameTime() const override { return false; }
  // Returns a reference, which is why an empty pointer is kept as a member instead of a temporary
  // being returned.
  const std::shared_ptr<Engine::Material>& SkyboxMaterial() const override { return sky; }
  Engine::Color SkyboxColor() const override { return {}; }
  float Duration() const override { return leftTime; }
  float CurrentTime() const override { return 0.0f; }
  bool IsPlaying() const override { return false; }
  bool Fog() const override { return false; }
  Engine::Task<bool> PlayAlternativeCutscene(bool, bool, Engine::CancellationToken) override {
    return Engine::Task<bool>::FromResult(false);
  }
  void Skip() override {}
  void SetTime(float) override {}
  Engine::Task<> Play(float, Engine::CancellationToken) override { return {}; }
  void SetCutsceneFinished() override {}

 private:
  std::shared_ptr<Engine::Material> sky;
};

// Plays a cutscene by writing it down ("Play Credits 110 keep show-game-false") and ends at once.
class FakeCutsceneManager final : public Game::Cutscenes::ICutsceneManager, public Journaling {
 public:
  // Only handed out by Cutscenes(). PlayCutscene does not search it, so a name that is missing
  // here is recorded and reported as played all the same.
  std::vector<Game::Cutscenes::ICutscene*> cutscenes;
  std::string lastPlayed;
  // Set by the test alone; neither playing nor stopping a cutscene changes it.
  bool playing = false;
  // Optional hook that runs inside PlayCutscene, for a test that has to change the scene or raise
  // an event at the moment a given cutscene starts.
  std::function<void(const std::string&)> onPlay;

  const std::vector<Game::Cutscenes::ICutscene*>& Cutscenes() const override { return cutscenes; }
  Engine::Task<> PlayCutscene(std::string name, float fadeOutTime, bool keepActiveOnEnd, bool showGameOnEnd,
                              Engine::CancellationToken) override {
    // The two flags are formatted as words: "Credits" with 110, true and false gives "Play Credits
    // 110 true false", keep-active first and show-game second.
    Write(fmt::format("Play {} {} {} {}", name, fadeOutTime, keepActiveOnEnd, showGameOnEnd));
    lastPlayed = name;
    // Runs after the journal line and lastPlayed are written, so the hook can read both, and
    // before the finished task is returned, so its effects are in place when the caller continues.
    if (onPlay) onPlay(name);
    return {};
  }
  bool IsPlaying() const override { return playing; }
  void StopCutscene(const std::string& name) override { Write("Stop " + name); }
  void StopCutscenes() override { Write("StopAll"); }
  const std::string& LastCutscenePlayedName() const override { return lastPlayed; }
};

// Plays `cutsceneName` through the manager, as the level's list for the current character would.
class FakeGameOverCutscenes final : public Engine::Component,
                                    public Game::Cutscenes::ICutsceneFromPlayerSwaperProvider {
 public:
  // Borrowed. With a FakeCutsceneManager here, the play is recorded under that manager's name,
  // since this class writes no line of its own.
  Game::Cutscenes::ICutsceneManager* manager = nullptr;
  std::string cutsceneName = "GameOver2";
  Engine::Task<> GetCutsceneForCurrentPlayer(float fadeOutTime, bool keepActive, bool showGame,
                                             Engine::CancellationToken token) override {
    // Without a manager or a name the task is finished at once and nothing is played or recorded;
    // clearing the name is thus a way to test an ending without a cutscene.
    if (!manager || cutsceneName.empty()) return {};
    return manager->PlayCutscene(cutsceneName, fadeOutTime, keepActive, showGame, token);
  }
};

class FakeFirstPuzzleManager final : public Engine::Component,
                                     public Game::Environment::IFirstPuzzleManager,
                                     public Journaling {
 public:
  void ShowRandomPuzzle() override { Write("ShowRandomPuzzle"); }
  void ShowTutorialPuzzle() override { Write("ShowTutorialPuzzle"); }
  void ShowNextPuzzle() override { Write("ShowNextPuzzle"); }
  // Answers the transform of the object this component sits on, so a test chooses the puzzle
  // position by moving that object. The component must have been added to an object before this is
  // called.
  Engine::Transform* PlayerPuzzleTransform() const override { return &transform(); }
  // Together with PlayerIsVisible this is true from the first question, so code that polls either
  // of them does not wait.
  bool PuzzlePlayerBeginStandingUp() const override { return true; }
  bool PlayerIsVisible() const override { return true; }
  void SetCurrentPuzzleShown() override { Write("SetCurrentPuzzleShown"); }
};

class FakePlayerInputController final : public Engine::Component,
                                        public Game::Input::IPlayerInputController,
                                        public Journaling {
 public:
  Engine::Task<> InitPlayerInput(Engine::CancellationToken) override {
    Write("InitPlayerInput");
    return {};
  }
  // The start transform and both flags are left out of the line, and no player object is created
  // or moved; a test can check that and when a spawn happened, but not where.
  Engine::Task<> SpawnPlayer(Engine::Transform*, bool, bool, Engine::CancellationToken) override {
    Write("SpawnPlayer");
    return {};
  }
  Engine::Task<> StopPlayerInput(Engine::CancellationToken) override {
    Write("StopPlayerInput");
    return {};
  }
};

class FakePasswordGenerator final : public Engine::Component,
                                    public Game::Interaction::IPasswordGenerator,
                                    public Journaling {
 public:
  void GeneratePassword() override { Write("GeneratePassword"); }
};

class FakeTrapMaker final : public Engine::Component, public Game::Player::IPlayerTrapMaker, public Journaling {
 public:
  void OnStartGame(std::int32_t characterId, std::int32_t startAmount) override {
    // Recorded as character first, then amount: character 2 with 3 traps gives "OnStartGame 2 3".
    Write(fmt::format("OnStartGame {} {}", characterId, startAmount));
  }
  void SwapTrapSpawner(std::int32_t characterId) override { Write(fmt::format("SwapTrapSpawner {}", characterId)); }
};

// Has no door and no interactable behind it, so it serves for checking Init but not for opening
// anything; FakeDoor is a separate object.
class FakeDoorTrigger final : public Engine::Component, public Game::IA::IEnemyDoorTrigger, public Journaling {
 public:
  void Init() override { Write("Init"); }
  Game::Interaction::IOpenClose* Door() const override { return nullptr; }
  Game::IA::IInteractableByEnemy* Interactable() const override { return nullptr; }
  bool IsSomeoneCrossing() const override { return false; }
};

// A door whose state is plain fields, checked directly because it writes no journal. It starts
// enabled and open, so a test can see the sequence close it.
class FakeDoor final : public Engine::Component,
                       public Game::Interaction::IInteractable,
                       public Game::Interaction::IOpenClose {
 public:
  bool enabled = true;
  bool open = true;
  // Counts SetClosed calls that ask for animation, including those on a door that is already
  // closed. Instant closes change `open` but not this number.
  int animatedCloses = 0;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  bool MetConditions() const override { return true; }
  // Reports whether the door is enabled and leaves `open` as it is; only SetOpen and SetClosed
  // move the door. InteractWithoutCondition succeeds even when disabled.
  Engine::Task<bool> Interact(Engine::CancellationToken) override { return Engine::Task<bool>::FromResult(enabled); }
  Engine::Task<bool> InteractWithoutCondition(Engine::CancellationToken) override {
    return Engine::Task<bool>::FromResult(true);
  }
  void StopInteraction() override {}
  bool IsOpen() const override { return open; }
  void SetRotationOpen(glm::vec3) override {}
  void SetRotationClosed(glm::vec3) override {}
  void SetPositionOpen(glm::vec3) override {}
  void SetPositionClosed(glm::vec3) override {}
  Engine::Task<> SetOpen(bool, bool) override {
    open = true;
    return {};
  }
  // The first flag is ignored. The door is closed by the time the call returns, animated or not,
  // so no frames have to be stepped before checking it.
  Engine::Task<> SetClosed(bool, bool animate) override {
    if (animate) ++animatedCloses;
    open = false;
    return {};
  }
};

// The game-wide services the sequence and the life only tell things to.
class FakeGameServices final : public Game::IGameProgressService,
                               public Game::Audio::INoiseManager,
                               public Game::IA::IZonesDataProvider,
                               public Game::Scene::Spawn::IItemsFacade,
                               public Game::Player::IPlayerChaseDetector,
                               public Game::Player::IItemsInteractorPreview,
                               public Journaling {
 public:
  // Progress.
  Game::IGameProgressItem* CurrentGame() const override { return nullptr; }
  // One object stands for six interfaces and so has one `who`; calls to different services are
  // told apart by the text of the call alone. A test can bind the same instance for each
  // interface.
  void InitializeGame(Engine::CancellationToken) override { Write("InitializeGame"); }
  // Finishes at once and leaves no line, unlike OnStartNewDay, so a journal comparison should not
  // expect one.
  Engine::Task<> OnStartLocation(Game::IA::Location, Engine::CancellationToken) override { return {}; }
  void OnStartNewDay() override { Write("OnStartNewDay"); }
  // Noise.
  bool SilentMode() const override { return false; }
  void SetSilentMode(bool) override {}
  void AddNoise(glm::vec3, Game::Audio::NoiseIntensity, float) override {}
  void AddNoise(glm::vec3, Game::Audio::NoiseIntensity) override {}
  void SetToSilence() override { Write("SetToSilence"); }
  // Zones and items.
  void OnStartGame() override { Write("OnStartGame"); }
  Game::IA::ZoneWaypointData* GetDestinationToSearch(Game::IA::IZoneDetector&, glm::vec3) override { return nullptr; }
  Game::IA::ZoneWaypointData* GetDestinationToPatrol(Game::IA::IZoneDetector&, glm::vec3) override { return nullptr; }
  Game::IA::ZoneTrigger* GetStartZoneForLocation(Game::IA::IZoneDetector&, Game::IA::Location) override {
    return nullptr;
  }
  Game::IA::ZoneWaypointData* GetWaypointToEscapeFromCurrentLocation(Game::IA::IZoneDetector&) override {
    return nullptr;
  }
  bool IsInEscapeZone(Game::IA::IZoneDetector&, glm::vec3) override { return false; }
  Scriptables::Items::IItemData* GetItem(const std::string&) const override { return nullptr; }
  Engine::GameObject* GetGameplayItem(const std::string&, bool, bool) override { return nullptr; }
  // Chase.
  void Initialize(std::vector<Engine::GameObject*> enemies, Engine::CancellationToken) override {
    // Carries a prefix because the bare name would not say which service was meant. Only the
    // number of enemies is kept: two enemies give "ChaseInitialize 2".
    Write(fmt::format("ChaseInitialize {}", enemies.size()));
  }
  void StopChase() override { Write("StopChase"); }
  // Interaction preview.
  const std::vector<Game::Player::IInteractableHUD*>& AllInteractableHuds() const override { return huds; }
  const std::vector<Game::Player::IInteractableHUD*>& CurrentInteractableHuds() const override { return huds; }
  // Does not store the item, so both lists of HUDs stay empty whatever is added or removed.
  void AddNewInteractable(Game::Player::IInteractableHUD*, Engine::Sprite*) override {}
  void RemoveInteractable(Game::Player::IInteractableHUD*) override {}
  float PreviewDistance() const override { return 0.0f; }
  void SetPreviewDistance(float) override {}
  // Begin and Stop are prefixed for the same reason as the chase call: all services here write
  // under one name.
  void Begin() override { Write("PreviewBegin"); }
  void Stop() override { Write("PreviewStop"); }

 private:
  // Backs both list accessors, which return references and therefore need a lasting object.
  std::vector<Game::Player::IInteractableHUD*> huds;
};

}  // namespace Orvalis::Testing
