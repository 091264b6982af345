#pragma once
// A data asset: an authored record shared by reference (enemy settings, item descriptions...),
// loaded from a level file {"type": "EnemyAsset", "name"?: "...", <fields>} and cached by the
// level, so every field naming the same file shares one instance.
#include <string>
#include <string_view>

#include "platform/core/Object.h"

namespace Engine {

class LevelContext;

class DataAsset : public Object {
 public:
  // The file's stem unless the file gives a "name".
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  // Level-relative path of its file; "" for assets made in code or read from a string.
  const std::string& Path() const { return path; }
  // The registered type name.
  std::string_view TypeName() const;

  // Runs once every field has been read: derived types check values or build lookups here.
  virtual void OnLoaded() {}
  // Runs after OnLoaded for an asset read from a level: derived types read here the level files
  // their fields name.
  virtual void OnLoadedFrom(const LevelContext& level) { (void)level; }

 private:
  friend class AssetDatabase;
  std::string name;
  std::string path;
};

}  // namespace Engine
