/*
 * Gives the reflection and level loading code something to fill and lets a test see what came of
 * it. The reflected types list their data fields by name in a static Reflect, and KitchenSink
 * gathers the other shapes (enum, nested record, self-nesting record, asset, component and
 * interface) as its fields. Counters and flags that stay out of Reflect are written by the
 * callbacks OnLoaded and Awake, so a test reads there what the engine called and when. TempLevel
 * lends the folder for files such a test needs, for as long as the object lives.
 */
#pragma once
// Reflected types for the reflection and level-data tests, and a temporary level folder.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/Ref.h"
#include "platform/level/DataAsset.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/render/mesh/Mesh.h"

namespace Engine::Testing {

// Ghost is 0 and Easy 1, but Hard jumps to 5 although it is third in the list, so code that mixes
// up an enumerator's value with its position gives a wrong answer here.
enum class ProbeMode { Ghost, Easy, Hard = 5 };

struct ProbeWaypoint {
  glm::vec3 point{0.0f};
  float wait = 1.0f;
  // A reference held by a plain record and not by a component, so whatever resolves references has
  // to look inside records too, also those in a vector such as KitchenSink::route.
  Ref<Transform> marker;

  static void Reflect(TypeBuilder<ProbeWaypoint>& t) {
    t.Field("point", &ProbeWaypoint::point).Field("wait", &ProbeWaypoint::wait).Field("marker", &ProbeWaypoint::marker);
  }
};

// A record that nests itself, as deep as the data goes.
struct ProbeTree {
  // A vector may be declared while ProbeTree is still incomplete; a plain ProbeTree member could
  // not be. An empty list ends the nesting.
  std::vector<ProbeTree> children;
  static void Reflect(TypeBuilder<ProbeTree>& t) { t.Field("children", &ProbeTree::children); }
};

class ProbeAsset final : public DataAsset {
 public:
  int32_t hitPoints = 3;
  std::string title;
  // Points to the asset's own type, so assets can form chains.
  std::shared_ptr<ProbeAsset> next;
  // Left out of Reflect, so that only OnLoaded changes it and the count tells how often the
  // callback ran.
  int loadedCalls = 0;

  void OnLoaded() override { ++loadedCalls; }
  static void Reflect(TypeBuilder<ProbeAsset>& t) {
    t.Field("hitPoints", &ProbeAsset::hitPoints).Field("title", &ProbeAsset::title).Field("next", &ProbeAsset::next);
  }
};

// Not a Component itself: KitchenSink::answerRef refers to an object through this interface, and
// ProbeTarget is the component that implements it.
struct IProbeAnswer {
  virtual ~IProbeAnswer() = default;
  virtual int Answer() const = 0;
};

class ProbeTarget final : public Component, public IProbeAnswer {
 public:
  int32_t value = 0;
  int Answer() const override { return value; }
  static void Reflect(TypeBuilder<ProbeTarget>& t) { t.Field("value", &ProbeTarget::value); }
};

class ProbeBase : public Component {
 public:
  float baseValue = 1.0f;
  static void Reflect(TypeBuilder<ProbeBase>& t) { t.Field("baseValue", &ProbeBase::baseValue); }
};

// One field of every kind the registry reads.
class KitchenSink final : public ProbeBase {
 public:
  bool flag = false;
  int32_t count = 0;
  uint32_t mask = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  std::string label;
  glm::vec2 v2{0.0f};
  glm::vec3 v3{0.0f};
  glm::vec4 v4{0.0f};
  // The real part comes first, so this is the identity rotation and not a zero quaternion.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Color tint;
  // Starts at Easy (1) and not at the zero value, so a field left at its default can be told from
  // one set to Ghost.
  ProbeMode mode = ProbeMode::Easy;
  std::vector<ProbeMode> modes;
  std::vector<int32_t> numbers;
  std::vector<std::string> words;
  ProbeWaypoint single;
  std::vector<ProbeWaypoint> route;
  Ref<GameObject> objectRef;
  Ref<Transform> transformRef;
  Ref<ProbeTarget> targetRef;
  Ref<IProbeAnswer> answerRef;
  Ref<Component> anyRef;
  std::vector<Ref<GameObject>> objectList;
  std::shared_ptr<ProbeAsset> asset;
  std::shared_ptr<ObjectTemplate> prefab;
  std::shared_ptr<Mesh> mesh;
  ProbeTree tree;

  static void Reflect(TypeBuilder<KitchenSink>& t) {
    // Names the base type, whose baseValue is registered in ProbeBase::Reflect and not repeated in
    // the list below.
    t.Base<ProbeBase>()
        .Field("flag", &KitchenSink::flag)
        .Field("count", &KitchenSink::count)
        .Field("mask", &KitchenSink::mask)
        .Field("ratio", &KitchenSink::ratio)
        .Field("precise", &KitchenSink::precise)
        .Field("label", &KitchenSink::label)
        .Field("v2", &KitchenSink::v2)
        .Field("v3", &KitchenSink::v3)
        .Field("v4", &KitchenSink::v4)
        .Field("rotation", &KitchenSink::rotation)
        .Field("tint", &KitchenSink::tint)
        .Field("mode", &KitchenSink::mode)
        .Field("modes", &KitchenSink::modes)
        .Field("numbers", &KitchenSink::numbers)
        .Field("words", &KitchenSink::words)
        .Field("single", &KitchenSink::single)
        .Field("route", &KitchenSink::route)
        .Field("objectRef", &KitchenSink::objectRef)
        .Field("transformRef", &KitchenSink::transformRef)
        .Field("targetRef", &KitchenSink::targetRef)
        .Field("answerRef", &KitchenSink::answerRef)
        .Field("anyRef", &KitchenSink::anyRef)
        .Field("objectList", &KitchenSink::objectList)
        .Field("asset", &KitchenSink::asset)
        .Field("prefab", &KitchenSink::prefab)
        .Field("mesh", &KitchenSink::mesh)
        .Field("tree", &KitchenSink::tree);
  }
};

// Notes in Awake whether its reference was already resolved, and counts its wake-ups.
class AwakeProbe final : public Component {
 public:
  Ref<GameObject> other;
  // Neither this flag nor the counter is reflected; both hold only what Awake found.
  bool sawOther = false;
  int awakeCalls = 0;
  static void Reflect(TypeBuilder<AwakeProbe>& t) { t.Field("other", &AwakeProbe::other); }

 protected:
  void Awake() override {
    ++awakeCalls;
    // Records the state at the moment of the call: a reference resolved after Awake leaves this
    // false. A second Awake would overwrite it, which awakeCalls would show.
    sawOther = other.Get() != nullptr;
  }
};

// A level folder under the system's temporary directory, removed with the object.
class TempLevel {
 public:
  TempLevel();
  ~TempLevel();
  // The object owns its folder, and a copy would remove the same folder a second time, while the
  // first may still be using it.
  TempLevel(const TempLevel&) = delete;
  TempLevel& operator=(const TempLevel&) = delete;

  const std::filesystem::path& Folder() const { return folder; }
  // Const because it changes the disk and not the object.
  void Write(std::string_view relative, std::string_view text) const;

 private:
  std::filesystem::path folder;
};

}  // namespace Engine::Testing
