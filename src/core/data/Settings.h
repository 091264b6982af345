/*
 * Keeps every option and run-state value in a private field behind a getter and a setter. Each Set
 * method only assigns: it checks no range, compares nothing with the old value and raises no
 * event. Two values therefore need a second call after the store to reach the rest of the game:
 * UpdateTransparency after SetTransparency, and UpdateQuality after SetGraphicsQuality.
 * UpdateCameraControl instead announces and stores in one call, while UpdateVibration and
 * UpdateControlHints do no more than their setters.
 */
#pragma once
// ISettings as a plain object holding the defaults below until the settings loader overwrites
// them. It saves nothing itself.
#include <string>
#include <utility>

#include "core/data/ISettings.h"

namespace Orvalis::Data {

class Settings final : public ISettings {
 public:
  float SensivityValue() const override { return sensivityValue; }
  void SetSensivityValue(float value) override { sensivityValue = value; }
  bool InvertY() const override { return invertY; }
  void SetInvertY(bool value) override { invertY = value; }
  float Music() const override { return music; }
  void SetMusic(float value) override { music = value; }
  float Sound() const override { return sound; }
  void SetSound(float value) override { sound = value; }
  ::Orvalis::Data::DifficultyMode DifficultyMode() const override { return difficultyMode; }
  // The enum is written with its full path because the getter DifficultyMode hides the type's
  // short name inside this class.
  void SetDifficultyMode(::Orvalis::Data::DifficultyMode value) override { difficultyMode = value; }
  bool Blood() const override { return blood; }
  void SetBlood(bool value) override { blood = value; }
  bool Tutorial() const override { return tutorial; }
  void SetTutorial(bool value) override { tutorial = value; }
  bool SkipIntro() const override { return skipIntro; }
  void SetSkipIntro(bool value) override { skipIntro = value; }
  bool InteractionPreview() const override { return interactionPreview; }
  void SetInteractionPreview(bool value) override { interactionPreview = value; }
  std::int32_t Language() const override { return language; }
  void SetLanguage(std::int32_t value) override { language = value; }
  std::int32_t GameLifes() const override { return gameLifes; }
  void SetGameLifes(std::int32_t value) override { gameLifes = value; }
  std::int32_t StartTraps() const override { return startTraps; }
  void SetStartTraps(std::int32_t value) override { startTraps = value; }
  std::int32_t CurrentGameLifes() const override { return currentGameLifes; }
  void SetCurrentGameLifes(std::int32_t value) override { currentGameLifes = value; }
  bool Darker() const override { return darker; }
  void SetDarker(bool value) override { darker = value; }
  // Refers to the stored string itself, so the text changes with the next SetPlayerName; copy it
  // to keep the old name.
  const std::string& PlayerName() const override { return playerName; }
  void SetPlayerName(std::string value) override { playerName = std::move(value); }
  float Transparency() const override { return transparency; }
  void SetTransparency(float value) override { transparency = value; }
  float JoystickSize() const override { return joystickSize; }
  void SetJoystickSize(float value) override { joystickSize = value; }
  bool Subtitles() const override { return subtitles; }
  void SetSubtitles(bool value) override { subtitles = value; }
  std::int32_t GraphicsQuality() const override { return graphicsQuality; }
  void SetGraphicsQuality(std::int32_t value) override { graphicsQuality = value; }

  void UpdateCameraControl(bool value) override;
  void UpdateVibration(bool value) override { vibration = value; }
  void UpdateControlHints(bool value) override { controlHints = value; }

  bool TrapSkinSelected() const override { return trapSkinSelected; }
  void SetTrapSkinSelected(bool value) override { trapSkinSelected = value; }
  bool Vibration() const override { return vibration; }
  void SetVibration(bool value) override { vibration = value; }
  bool CameraControl() const override { return cameraControl; }
  // Stores silently: handlers of OnUpdateCameraControl hear nothing, so a change they must follow
  // goes through UpdateCameraControl.
  void SetCameraControl(bool value) override { cameraControl = value; }
  bool ControlHints() const override { return controlHints; }
  void SetControlHints(bool value) override { controlHints = value; }
  bool IsPlaying() const override { return isPlaying; }
  void SetIsPlaying(bool value) override { isPlaying = value; }

  // The event carries no value, so SetTransparency has to come first or handlers read the old one.
  void UpdateTransparency() override { OnUpdateTransparency.Raise(); }

  bool RadarEnable() const override { return radarEnable; }
  void SetRadarEnable(bool value) override { radarEnable = value; }
  bool AdvancedRadarEnable() const override { return advancedRadarEnable; }
  void SetAdvancedRadarEnable(bool value) override { advancedRadarEnable = value; }

  void UpdateQuality() override;

 private:
  // The fields are initialised where they are declared, so a getter called before the settings are
  // loaded returns a defined value, here 20.0.
  float sensivityValue = 20.0f;
  bool invertY = false;
  float music = 0.5f;
  float sound = 0.5f;
  ::Orvalis::Data::DifficultyMode difficultyMode = ::Orvalis::Data::DifficultyMode::Ghost;
  bool blood = false;
  bool tutorial = false;
  bool skipIntro = false;
  bool interactionPreview = true;
  std::int32_t language = 0;
  std::int32_t gameLifes = 3;
  std::int32_t startTraps = 0;
  // Starts at 0 while gameLifes starts at 3; nothing in this class copies one to the other, so
  // callers set it through SetCurrentGameLifes.
  std::int32_t currentGameLifes = 0;
  bool darker = false;
  std::string playerName;
  float transparency = 0.3f;
  float joystickSize = 1.0f;
  bool subtitles = true;
  // Stands for quality level 0 at 60 frames per second, but the default alone changes nothing in
  // the engine until UpdateQuality runs.
  std::int32_t graphicsQuality = 0;
  bool trapSkinSelected = false;
  bool vibration = true;
  bool cameraControl = false;
  bool controlHints = true;
  bool isPlaying = false;
  bool radarEnable = false;
  bool advancedRadarEnable = false;
};

}  // namespace Orvalis::Data
