/*
 * Carries out the two settings operations that take several steps.
 */
#include "core/data/Settings.h"

#include "platform/core/device/Application.h"

namespace Orvalis::Data {

using Engine::Application;
using Engine::QualitySettings;

// A value that a handler stores through SetCameraControl is overwritten by the assignment after
// the raise.
void Settings::UpdateCameraControl(bool value) {
  // Handlers still read the previous value during the raise.
  OnUpdateCameraControl.Raise(value);
  cameraControl = value;
}

// Works from the stored graphicsQuality, so SetGraphicsQuality has to come first.
void Settings::UpdateQuality() {
  switch (graphicsQuality) {
    case 0:
      QualitySettings::SetQualityLevel(0);
      Application::SetTargetFrameRate(60);
      break;
    case 1:
      Application::SetTargetFrameRate(60);
      QualitySettings::SetQualityLevel(1);
      break;
    case 2:
      QualitySettings::SetQualityLevel(0);
      Application::SetTargetFrameRate(30);
      break;
    default:
      break;
  }
}

}  // namespace Orvalis::Data
