/*
 * Keeps the editor's start options as plain values, with setters that only assign: they check
 * nothing and raise no event. The scene name is not part of IEditorPreferences, so code holding
 * that interface sees the flags and the start pose but needs this concrete type to learn or change
 * the scene.
 */
#pragma once
// The editor preferences asset, with the scene they were set for.
#include <string>

#include "core/scriptables/IEditorPreferences.h"
#include "platform/level/assets/DataAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Scriptables {

class CustomEditorPreferences final : public Engine::DataAsset, public IEditorPreferences {
 public:
  bool Active() const override { return active; }
  void SetActive(bool value) override { active = value; }
  bool UseCustomSpawnPosition() const override { return useCustomStartPosition; }
  void SetUseCustomSpawnPosition(bool value) override { useCustomStartPosition = value; }
  glm::vec3 PlayerStartPosition() const override { return playerStartPosition; }
  void SetPlayerStartPosition(glm::vec3 value) override { playerStartPosition = value; }
  glm::vec3 PlayerStartEulerAngles() const override { return playerStartEulerAngles; }
  void SetPlayerStartEulerAngles(glm::vec3 value) override { playerStartEulerAngles = value; }
  const std::string& SceneName() const { return sceneName; }
  // Taking the string by value and moving it in spares a copy when the caller passes a temporary.
  void SetScene(std::string value) { sceneName = std::move(value); }

  static void Reflect(Engine::TypeBuilder<CustomEditorPreferences>& t);

 private:
  // The two flags are independent: SetActive(false) leaves useCustomStartPosition alone, so
  // activating again brings back the earlier choice.
  bool active = false;
  bool useCustomStartPosition = false;
  std::string sceneName;
  glm::vec3 playerStartPosition{0.0f};
  glm::vec3 playerStartEulerAngles{0.0f};
};

}  // namespace Orvalis::Scriptables
