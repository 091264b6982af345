#pragma once
// The one shared instance of the player's options and of the current game's run state. A plain
// store: reading and writing has no effect of its own beyond the Update operations. Persisting
// it is the settings loader's job and the option screens'.
#include <cstdint>
#include <string>

#include "core/data/DifficultyMode.h"
#include "platform/core/Event.h"

namespace Orvalis::Data {

class ISettings {
 public:
  virtual ~ISettings() = default;

  // Raised by UpdateCameraControl with the value, before it is stored.
  Engine::Event<bool> OnUpdateCameraControl;

  virtual float SensivityValue() const = 0;
  virtual void SetSensivityValue(float value) = 0;
  virtual bool InvertY() const = 0;
  virtual void SetInvertY(bool value) = 0;
  virtual float Music() const = 0;
  virtual void SetMusic(float value) = 0;
  virtual float Sound() const = 0;
  virtual void SetSound(float value) = 0;
  virtual ::Orvalis::Data::DifficultyMode DifficultyMode() const = 0;
  virtual void SetDifficultyMode(::Orvalis::Data::DifficultyMode value) = 0;
  virtual bool Blood() const = 0;
  virtual void SetBlood(bool value) = 0;
  virtual bool Tutorial() const = 0;
  virtual void SetTutorial(bool value) = 0;
  virtual bool SkipIntro() const = 0;
  virtual void SetSkipIntro(bool value) = 0;
  virtual bool InteractionPreview() const = 0;
  virtual void SetInteractionPreview(bool value) = 0;
  virtual std::int32_t Language() const = 0;
  virtual void SetLanguage(std::int32_t value) = 0;
  virtual std::int32_t GameLifes() const = 0;
  virtual void SetGameLifes(std::int32_t value) = 0;
  virtual std::int32_t StartTraps() const = 0;
  virtual void SetStartTraps(std::int32_t value) = 0;
  virtual std::int32_t CurrentGameLifes() const = 0;
  virtual void SetCurrentGameLifes(std::int32_t value) = 0;
  virtual bool Darker() const = 0;
  virtual void SetDarker(bool value) = 0;
  virtual const std::string& PlayerName() const = 0;
  virtual void SetPlayerName(std::string value) = 0;
  virtual float Transparency() const = 0;
  virtual void SetTransparency(float value) = 0;
  virtual float JoystickSize() const = 0;
  virtual void SetJoystickSize(float value) = 0;
  virtual bool Subtitles() const = 0;
  virtual void SetSubtitles(bool value) = 0;
  virtual std::int32_t GraphicsQuality() const = 0;
  virtual void SetGraphicsQuality(std::int32_t value) = 0;

  // Raises OnUpdateCameraControl with the value, then stores it in CameraControl.
  virtual void UpdateCameraControl(bool value) = 0;
  // Store the value in Vibration and ControlHints, nothing else.
  virtual void UpdateVibration(bool value) = 0;
  virtual void UpdateControlHints(bool value) = 0;

  virtual bool TrapSkinSelected() const = 0;
  virtual void SetTrapSkinSelected(bool value) = 0;
  virtual bool Vibration() const = 0;
  virtual void SetVibration(bool value) = 0;
  virtual bool CameraControl() const = 0;
  virtual void SetCameraControl(bool value) = 0;
  virtual bool ControlHints() const = 0;
  virtual void SetControlHints(bool value) = 0;
  virtual bool IsPlaying() const = 0;
  virtual void SetIsPlaying(bool value) = 0;

  // Raised by UpdateTransparency; subscribers read Transparency themselves.
  Engine::Event<> OnUpdateTransparency;
  virtual void UpdateTransparency() = 0;

  virtual bool RadarEnable() const = 0;
  virtual void SetRadarEnable(bool value) = 0;
  virtual bool AdvancedRadarEnable() const = 0;
  virtual void SetAdvancedRadarEnable(bool value) = 0;

  // Applies GraphicsQuality to the engine: 0 is quality level 0 at 60 frames per second, 1 is
  // level 1 at 60, 2 is level 0 at 30; any other value changes nothing.
  virtual void UpdateQuality() = 0;
};

}  // namespace Orvalis::Data
