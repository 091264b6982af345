// Feeds arbitrary bytes to the level-data readers as a scene, a template and a data asset, inside
// a runtime, with the demo level as the folder their paths resolve in. Unusable files throw
// LevelDataError; anything else escaping, or any sanitizer report, is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/level/assets/DataAsset.h"
#include "platform/level/templates/Instantiate.h"
#include "platform/level/files/LevelDataError.h"
#include "platform/level/LevelLoader.h"
#include "platform/level/templates/Prefab.h"
#include "platform/reflection/Reflection.h"

namespace {

// Declares one enum, one asset and one component whose reflected fields give the level-data
// readers something to fill in, then offers each input to three readers in turn: scene, template
// and asset. All three attempts share one runtime and one loader, and each has its own try block,
// so bytes refused as a scene are still tried as a template and as an asset. Whatever objects came
// out of them are then run for one frame.
enum class FuzzMode { Quiet, Loud };

struct FuzzRecord {
  int32_t count = 0;
  Engine::Ref<Engine::Transform> marker;
  // The type holds a list of itself, so the input decides how deep the nesting goes.
  std::vector<FuzzRecord> nested;
  static void Reflect(Engine::TypeBuilder<FuzzRecord>& t) {
    t.Field("count", &FuzzRecord::count).Field("marker", &FuzzRecord::marker).Field("nested", &FuzzRecord::nested);
  }
};

class FuzzAsset final : public Engine::DataAsset {
 public:
  std::string text;
  std::shared_ptr<FuzzAsset> next;
  std::vector<FuzzRecord> records;
  static void Reflect(Engine::TypeBuilder<FuzzAsset>& t) {
    t.Field("text", &FuzzAsset::text).Field("next", &FuzzAsset::next).Field("records", &FuzzAsset::records);
  }
};

// One field of every kind, so the fuzzer reaches every codec.
class FuzzComponent final : public Engine::Component {
 public:
  bool flag = false;
  int32_t number = 0;
  uint32_t mask = 0;
  float ratio = 0;
  double precise = 0;
  std::string text;
  glm::vec2 v2{0};
  glm::vec3 v3{0};
  glm::vec4 v4{0};
  glm::quat rotation{1, 0, 0, 0};
  Engine::Color tint;
  FuzzMode mode = FuzzMode::Quiet;
  std::vector<FuzzRecord> records;
  Engine::Ref<Engine::GameObject> object;
  Engine::Ref<Engine::Transform> transformRef;
  Engine::Ref<FuzzComponent> other;
  std::vector<Engine::Ref<Engine::Component>> components;
  std::shared_ptr<FuzzAsset> asset;
  std::shared_ptr<Engine::ObjectTemplate> prefab;
  std::shared_ptr<Engine::Mesh> mesh;

  // The strings are the names the input has to use, so a member added above is reached only once
  // it is listed here as well.
  static void Reflect(Engine::TypeBuilder<FuzzComponent>& t) {
    t.Field("flag", &FuzzComponent::flag)
        .Field("number", &FuzzComponent::number)
        .Field("mask", &FuzzComponent::mask)
        .Field("ratio", &FuzzComponent::ratio)
        .Field("precise", &FuzzComponent::precise)
        .Field("text", &FuzzComponent::text)
        .Field("v2", &FuzzComponent::v2)
        .Field("v3", &FuzzComponent::v3)
        .Field("v4", &FuzzComponent::v4)
        .Field("rotation", &FuzzComponent::rotation)
        .Field("tint", &FuzzComponent::tint)
        .Field("mode", &FuzzComponent::mode)
        .Field("records", &FuzzComponent::records)
        .Field("object", &FuzzComponent::object)
        .Field("transformRef", &FuzzComponent::transformRef)
        .Field("other", &FuzzComponent::other)
        .Field("components", &FuzzComponent::components)
        .Field("asset", &FuzzComponent::asset)
        .Field("prefab", &FuzzComponent::prefab)
        .Field("mesh", &FuzzComponent::mesh);
  }
};

BRASK_REGISTER_ENUM(FuzzMode, {{"Quiet", FuzzMode::Quiet}, {"Loud", FuzzMode::Loud}});
BRASK_REGISTER_ASSET(FuzzAsset);
BRASK_REGISTER_COMPONENT(FuzzComponent);

// Only an unset variable selects the default, which is relative and so depends on the working
// directory; a variable set to nothing gives an empty path.
const char* LevelFolder() {
  const char* folder = std::getenv("BRASK_FUZZ_LEVEL");
  return folder ? folder : "levels/demo";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static's initialiser runs on the first call only, so the log sink is replaced once per
  // process and not once per input.
  static const bool silenced = [] {
    Engine::Debug::SetSink([](Engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)silenced;
  // A view with an explicit length: the bytes are not copied, may contain zeros and have no
  // terminator.
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  Engine::Runtime runtime;
  // Declared after the runtime, so it is destroyed before it.
  Engine::LevelLoader level{std::filesystem::path(LevelFolder())};
  Engine::Scene& scene = runtime.CreateScene("Fuzz");
  try {
    level.BuildSceneFromString(scene, text, "fuzz.json");
  } catch (const Engine::LevelDataError&) {
  }
  try {
    auto prefab = level.TemplateFromString(text, "fuzz-template.json");
    // Reached only when the template was accepted, since a refusal jumps past both copies.
    Engine::GameObject& copy = Engine::Instantiate(*prefab);
    Engine::Instantiate(copy);  // and a live copy of what it built
  } catch (const Engine::LevelDataError&) {
  }
  try {
    // The returned asset is dropped at once; reading it is the whole test.
    level.AssetFromString(text, "fuzz-asset.json");
  } catch (const Engine::LevelDataError&) {
  }
  // Runs even when all three readers refused the input.
  runtime.Step();
  return 0;
}
