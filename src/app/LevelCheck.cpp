/*
 * Builds everything a level folder holds, throws it away again and reports what went wrong. A log
 * sink turns warnings and errors into problems while the manifest's scenes, and then the remaining
 * data files, are read. Meanwhile a ledger records the names the data uses. Once the reading is
 * over, each distinct name is looked up among the sounds, sprites or translations, and the font
 * file is looked for last. A level that cannot be opened ends the check before any name is looked
 * up.
 */
#include "app/LevelCheck.h"

#include "app/LevelFiles.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "platform/StandardSystems.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/level/assets/AssetDatabase.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/LevelContext.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/templates/Prefab.h"
#include "platform/level/assets/Resources.h"
#include "platform/level/templates/TemplateCache.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/reflection/NameLedger.h"
#include "platform/render/textures/SpriteTextures.h"
#include "platform/render/gl/FontAtlas.h"
#include "platform/web/ImageDecoder.h"

namespace brask::app {
namespace {

namespace fs = std::filesystem;

// Problems in the order found, each once (a template built by two scenes reports its faults once).
class Problems {
 public:
  // Writes straight into the caller's vector, which has to outlive this object.
  explicit Problems(std::vector<std::string>& lines) : lines(lines) {}
  void Add(std::string line) {
    // The set takes a copy, so the line is still whole when it is moved into the list.
    if (seen.insert(line).second) lines.push_back(std::move(line));
  }

 private:
  std::vector<std::string>& lines;
  std::set<std::string> seen;
};

// Returns the rest of a sentence that begins with the sprite's name, or an empty string when the
// picture is there and decodes.
std::string SpriteProblem(const std::vector<fs::path>& folders, const std::string& name) {
  const std::string shown = fmt::format("sprites/{}.png", name);
  // Such a name could lead out of the sprites folder, so it is reported as missing before the disk
  // is touched.
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos)
    return fmt::format("has no picture ({} is missing)", shown);
  const Engine::LevelContext::Located located = Engine::LevelContext::Locate(folders, shown);
  const fs::path& file = located.file;
  const fs::path& folder = located.root;
  // With an error code the file test does not throw; a path that cannot be examined counts as
  // missing.
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return fmt::format("has no picture ({} is missing)", shown);
  try {
    const std::string bytes = Engine::ReadLevelFile(file, shown, folder);
    // Decodes under the limits that SpriteTextures sets, so a picture beyond them is a problem
    // here too.
    const Engine::DecodedPixels decoded = Engine::DecodePixels(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                               bytes.size(), Engine::SpriteTextures::Limits());
    if (decoded.pixels.empty()) return fmt::format("has no usable picture ({}: {})", shown, decoded.error);
  } catch (const Engine::LevelDataError& e) {
    return fmt::format("has no usable picture ({})", e.what());
  }
  return {};
}

}  // namespace

LevelCheckReport CheckLevel(const fs::path& folder) {
  LevelCheckReport report;
  Problems problems(report.problems);
  // Whatever reading the level writes as a warning or an error is a fault of its data; a line that
  // names no level file is given the one being read.
  std::string reading;
  Engine::Debug::Sink previousSink = Engine::Debug::SetSink([&](Engine::LogLevel level, std::string_view text) {
    if (level == Engine::LogLevel::Info || level == Engine::LogLevel::Debug) return;
    // While templates/lamp.json is being read, the text "unknown field" becomes
    // "templates/lamp.json: unknown field". A text that already holds ".json" is kept as it is.
    if (reading.empty() || text.find(".json") != std::string_view::npos) problems.Add(std::string(text));
    else problems.Add(fmt::format("{}: {}", reading, text));
  });
  // Puts the previous sink back on every way out. It is declared after the problems and the file
  // name that the sink captures, so the sink is gone before they are.
  struct RestoreSink {
    Engine::Debug::Sink sink;
    ~RestoreSink() { Engine::Debug::SetSink(std::move(sink)); }
  } restoreSink{std::move(previousSink)};

  // Destruction runs in reverse order, so the systems and the runtime go while the localization
  // tables are still in place.
  Engine::LocalizationTables localization;
  Engine::Localization::Scope localizationScope(localization);
  Engine::NameLedger ledger;
  Engine::Runtime runtime;
  Engine::StandardSystems systems(runtime);
  // Declared outside the try block because the sprite lookups need the folders after the loader is
  // gone.
  std::vector<fs::path> folders{folder};
  try {
    Engine::LevelLoader level = Engine::LevelLoader::Open(folder);
    Engine::Resources::Scope resources(level.Assets());
    // From here on building records the names it meets. The ledger is declared before the loader,
    // so it outlives the context that points to it.
    level.Context().SetNames(&ledger);
    folders = level.Context().Folders();
    localization.LoadFolders(folders);
    report.languages = static_cast<int>(localization.Languages().size());

    for (const auto& entry : level.Manifest().Scenes()) {
      ++report.scenes;
      BuildAndDiscard(runtime, entry.name, [&](Engine::Scene& scene) {
        // Caught inside the callback, so that a scene that fails adds one problem and the loop
        // goes on to the next.
        try {
          level.BuildScene(scene, entry.path);
        } catch (const Engine::LevelDataError& e) {
          problems.Add(e.what());
        }
      });
    }
    // Scenes of the manifest are done already; without this set the sweep below would build and
    // count them twice.
    std::set<std::string> built;
    for (const auto& entry : level.Manifest().Scenes()) built.insert(entry.path);
    for (const std::string& file : DataFiles(folder)) {
      if (built.count(file)) continue;
      reading = file;
      nlohmann::json json;
      try {
        // Parsed here only to learn the file's kind; the loader is then given the path, not this
        // JSON.
        json = Engine::ParseLevelJson(Engine::ReadLevelFile(folder / file, file, folder), file);
      } catch (const Engine::LevelDataError& e) {
        problems.Add(e.what());
        continue;
      }
      switch (KindOf(json)) {
        case FileKind::Scene:
          ++report.scenes;
          BuildAndDiscard(runtime, file, [&](Engine::Scene& scene) {
            try {
              level.BuildScene(scene, file);
            } catch (const Engine::LevelDataError& e) {
              problems.Add(e.what());
            }
          });
          break;
        case FileKind::Template:
          ++report.templates;
          // A template that gives no prefab is not built, though it has been counted.
          if (auto prefab = level.Templates().Load(file))
            BuildAndDiscard(runtime, file, [&](Engine::Scene& scene) { prefab->Build(scene, nullptr); });
          break;
        case FileKind::Asset:
          ++report.assets;
          // The result is not needed: loading is done for the lines it logs and the names it
          // records.
          level.Assets().Load(file);
          break;
        case FileKind::Other:
          break;
      }
    }
    // Cleared so that later log lines are not put down to the last file read.
    reading.clear();
    level.Context().SetNames(nullptr);
  } catch (const Engine::LevelDataError& e) {
    problems.Add(e.what());
    // The report keeps the problems and counts gathered so far, with names still at 0.
    return report;
  }

  // Each missing name once, with the first place that names it and how many more do.
  std::map<std::pair<Engine::NameKind, std::string>, std::pair<std::string, int>> places;
  // The map sorts by kind and name, so this list keeps the order in which the names were first
  // met.
  std::vector<std::pair<Engine::NameKind, std::string>> order;
  for (const auto& entry : ledger.Entries()) {
    auto key = std::make_pair(entry.kind, entry.name);
    // A name used in three places keeps the first location and a count of 2.
    auto [it, added] = places.try_emplace(key, entry.location, 0);
    if (added) order.push_back(key);
    else ++it->second.second;
  }
  report.names = static_cast<int>(order.size());
  Engine::AudioSystem& audio = systems.audio;
  for (const auto& key : order) {
    const auto& [kind, name] = key;
    // Stays empty when the name is found, and the entry is then passed over.
    std::string problem;
    switch (kind) {
      case Engine::NameKind::SoundGroup:
        if (!audio.GetGroup(name)) problem = "is not among the sound groups of level.json's audio section";
        break;
      case Engine::NameKind::Playlist:
        if (!audio.GetPlaylist(name)) problem = "is not among the playlists of level.json's audio section";
        break;
      case Engine::NameKind::Sprite:
        problem = SpriteProblem(folders, name);
        break;
      case Engine::NameKind::LocalizationKey: {
        // A key without text in fr and de reads "has no text in fr, de (localization/fr.json,
        // localization/de.json)".
        std::vector<std::string> missing;
        for (const auto& language : localization.Languages())
          if (localization.TranslationIn(language.code, name).empty()) missing.push_back(language.code);
        if (!missing.empty())
          problem = fmt::format("has no text in {} (localization/{}.json)", fmt::join(missing, ", "),
                                fmt::join(missing, ".json, localization/"));
        break;
      }
      case Engine::NameKind::None:
        break;
    }
    if (problem.empty()) continue;
    // A count of 0 adds nothing, 1 gives "and 1 more place" and 2 gives "and 2 more places".
    const auto& [location, more] = places[key];
    problems.Add(fmt::format("{} '{}' {}: named by {}{}", Engine::NameKindLabel(kind), name, problem, location,
                             more ? fmt::format(" and {} more place{}", more, more == 1 ? "" : "s") : ""));
  }
  // With no languages the loop over them finds nothing missing for any key, so this one line
  // stands in for all of them.
  if (report.languages == 0 && places.size() &&
      std::any_of(order.begin(), order.end(),
                  [](const auto& key) { return key.first == Engine::NameKind::LocalizationKey; }))
    problems.Add("the level names localization keys but localization/languages.json lists no language");

  // This is the default font's own path, not one looked up in the level's folders.
  const fs::path font = Engine::FontAtlas::DefaultFontFile();
  std::error_code error;
  if (!fs::is_regular_file(font, error))
    problems.Add(fmt::format("the font texts draw with, {}, is missing (Debian package fonts-dejavu-core)",
                             font.generic_string()));
  return report;
}

}  // namespace brask::app
