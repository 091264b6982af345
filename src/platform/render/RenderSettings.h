#pragma once
// Scene-wide render options: the fog switch.
namespace Engine {

class RenderSettings {
 public:
  static bool Fog() { return fog; }
  static void SetFog(bool value) { fog = value; }

 private:
  static inline bool fog = false;
};

}  // namespace Engine
