#pragma once
// A level's level.json: its name, the scene build list (build index = list order), the names of
// the 32 layers, the tags, the application-context template and any other top-level section.
// Engine parts read their own sections through RegisterSection, without the loader knowing them.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Runtime.h"

namespace Engine {

class LevelContext;

class LevelManifest {
 public:
  using SectionReader = std::function<void(const nlohmann::json& section, const LevelContext& level)>;

  // Called for every level that loads, with the section's value, or null when the level has no
  // such section (so a reader can go back to its defaults). Readers run in registration order.
  static void RegisterSection(std::string name, SectionReader reader);

  LevelManifest() = default;
  // Reads a manifest document; unusable entries are reported (naming `label`) and skipped.
  static LevelManifest FromJson(const nlohmann::json& json, std::string_view label);

  const std::string& Name() const { return name; }
  const std::vector<SceneBuildEntry>& Scenes() const { return scenes; }
  const std::map<int, std::string>& Layers() const { return layers; }
  const std::vector<std::string>& Tags() const { return tags; }
  // The level folders, by name beside this one ("common" is ../common), whose files this level
  // uses where it has none of its own; see LevelContext::Locate.
  const std::vector<std::string>& Shared() const { return shared; }
  // Level-relative path of the application-context template; "" when none is given.
  const std::string& ProjectContext() const { return projectContext; }
  const nlohmann::json& Data() const { return data; }
  // A top-level section, or null when absent.
  const nlohmann::json* Section(std::string_view sectionName) const;

  // Names the layers (after resetting them to the built-in names).
  void ApplyLayers() const;
  // Runs every registered section reader for this level.
  void RunSectionReaders(const LevelContext& level) const;

 private:
  std::string name;
  std::vector<SceneBuildEntry> scenes;
  std::map<int, std::string> layers;
  std::vector<std::string> tags;
  std::vector<std::string> shared;
  std::string projectContext;
  nlohmann::json data = nlohmann::json::object();
  std::string label;
};

}  // namespace Engine
