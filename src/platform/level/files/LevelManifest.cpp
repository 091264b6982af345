/*
 * Turns a level.json document into a manifest and later applies it to the engine. FromJson checks
 * each known key on its own, so a bad entry costs a warning and that entry, not the rest of the
 * manifest. It also keeps the whole document, from which Section serves keys this code knows
 * nothing about. ApplyLayers and RunSectionReaders then push the result outwards, to the global
 * layer names and to the readers held in a process-wide list.
 */
#include "platform/level/files/LevelManifest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/core/LayerMask.h"
#include "platform/reflection/FieldCodec.h"

namespace Engine {

namespace {
// A function-local static is built on first use, so RegisterSection works even from static
// initialisers in other source files, whatever order they run in.
std::vector<std::pair<std::string, LevelManifest::SectionReader>>& Readers() {
  static std::vector<std::pair<std::string, LevelManifest::SectionReader>> readers;
  return readers;
}
}  // namespace

// Names are not checked for duplicates: two readers registered for one section both run.
void LevelManifest::RegisterSection(std::string name, SectionReader reader) {
  Readers().emplace_back(std::move(name), std::move(reader));
}

LevelManifest LevelManifest::FromJson(const nlohmann::json& json, std::string_view label) {
  LevelManifest manifest;
  manifest.label = std::string(label);
  auto warn = [&](std::string_view key, const std::string& problem) {
    Debug::LogWarning(fmt::format("{}: '{}': {}", label, key, problem));
  };
  // The manifest returned here has its default empty object as data, so Section finds nothing and
  // every reader gets null.
  if (!json.is_object()) {
    warn("", fmt::format("a level manifest is an object, not {}", detail::KindOf(json)));
    return manifest;
  }
  manifest.data = json;

  if (auto it = json.find("name"); it != json.end()) {
    if (it->is_string()) manifest.name = it->get<std::string>();
    else warn("name", detail::Expected("a string", *it));
  }

  if (auto it = json.find("scenes"); it != json.end()) {
    if (!it->is_array()) {
      warn("scenes", detail::Expected("an array", *it));
    } else {
      for (size_t i = 0; i < it->size(); ++i) {
        const auto& entry = (*it)[i];
        const std::string key = fmt::format("scenes[{}]", i);
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
          warn(key, "expected {\"name\": ..., \"file\": \"scenes/X.json\"}; skipped");
          continue;
        }
        // Only usable entries take a build index. If scenes[1] is skipped, the scene written at
        // scenes[2] gets build index 1.
        SceneBuildEntry scene;
        scene.path = entry["file"].get<std::string>();
        // A missing or non-string name falls back to the file's stem without a warning:
        // "scenes/Intro.json" becomes "Intro".
        if (auto n = entry.find("name"); n != entry.end() && n->is_string()) scene.name = n->get<std::string>();
        else scene.name = std::filesystem::path(scene.path).stem().string();
        manifest.scenes.push_back(std::move(scene));
      }
    }
  }

  if (auto it = json.find("layers"); it != json.end()) {
    if (!it->is_object()) {
      warn("layers", detail::Expected("an object {\"8\": \"Items\", ...}", *it));
    } else {
      for (auto layer = it->begin(); layer != it->end(); ++layer) {
        const std::string& key = layer.key();
        int index = -1;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // "8a". It accepts no leading space or plus sign, and "-1" parses but fails the range
        // test.
        if (error != std::errc() || end != key.data() + key.size() || index < 0 || index >= LayerMask::Count) {
          warn("layers", fmt::format("'{}' is not a layer number in [0, {}]; skipped", key, LayerMask::Count - 1));
          continue;
        }
        if (!layer->is_string()) {
          warn("layers", fmt::format("layer {}: {}; skipped", key, detail::Expected("a name", *layer)));
          continue;
        }
        // Keys that parse to one number overwrite each other. JSON object keys are visited in
        // sorted order, so with both "08" and "8" present the name under "8" stays.
        manifest.layers[index] = layer->get<std::string>();
      }
    }
  }

  if (auto it = json.find("tags"); it != json.end()) {
    if (!it->is_array()) {
      warn("tags", detail::Expected("an array of names", *it));
    } else {
      for (const auto& tag : *it) {
        if (tag.is_string()) manifest.tags.push_back(tag.get<std::string>());
        else warn("tags", fmt::format("{}; skipped", detail::Expected("a name", tag)));
      }
    }
  }

  if (auto it = json.find("shared"); it != json.end()) {
    if (!it->is_array()) {
      warn("shared", detail::Expected("an array of level folder names", *it));
    } else {
      for (const auto& entry : *it) {
        // A bare name keeps the lookup among the bundled levels: no path can lead elsewhere.
        const bool usable = entry.is_string() && !entry.get_ref<const std::string&>().empty() &&
                            entry.get_ref<const std::string&>().size() <= 64 &&
                            std::all_of(entry.get_ref<const std::string&>().begin(),
                                        entry.get_ref<const std::string&>().end(), [](char c) {
                                          // The cast is needed because isalnum is undefined for
                                          // negative char values, which bytes outside ASCII can
                                          // be.
                                          return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
                                        });
        // "../common" fails on its dots and slash. The warning uses dump because the entry may not
        // be a string at all.
        if (!usable) {
          warn("shared", fmt::format("{} is not the name of a level folder beside this one (letters, digits, '-' "
                                     "and '_'); skipped",
                                     entry.dump()));
          continue;
        }
        // The first mention keeps its place, so the list stays in the order written.
        if (std::find(manifest.shared.begin(), manifest.shared.end(), entry.get<std::string>()) != manifest.shared.end()) {
          warn("shared", fmt::format("'{}' is named twice; skipped", entry.get<std::string>()));
          continue;
        }
        manifest.shared.push_back(entry.get<std::string>());
      }
    }
  }

  if (auto it = json.find("projectContext"); it != json.end()) {
    if (it->is_string()) manifest.projectContext = it->get<std::string>();
    else warn("projectContext", detail::Expected("the path of a template file", *it));
  }
  return manifest;
}

// The pointer refers into this manifest's data and must not outlive it. A key present with the
// value null gives a pointer to a null value, not a null pointer.
const nlohmann::json* LevelManifest::Section(std::string_view sectionName) const {
  if (!data.is_object()) return nullptr;
  auto it = data.find(sectionName);
  return it == data.end() ? nullptr : &*it;
}

// Layer names are global, so without the reset, names from a level loaded earlier would remain on
// layers this one leaves out.
void LevelManifest::ApplyLayers() const {
  LayerMask::ResetNames();
  for (const auto& [index, layerName] : layers) LayerMask::SetLayerName(index, layerName);
}

void LevelManifest::RunSectionReaders(const LevelContext& level) const {
  // A default-constructed JSON value is null, so a reader cannot tell a missing section from one
  // written as null.
  static const nlohmann::json absent;
  // A reader may register another; the copy keeps this pass to the readers there were.
  const auto readers = Readers();
  for (const auto& [sectionName, reader] : readers) {
    const nlohmann::json* section = Section(sectionName);
    // Catching inside the loop lets the remaining readers run after one fails; whatever the failed
    // reader had already changed stays.
    try {
      reader(section ? *section : absent, level);
    } catch (const std::exception& e) {
      Debug::LogError(fmt::format("{}: section '{}' could not be read: {}", label, sectionName, e.what()));
    }
  }
}

}  // namespace Engine
