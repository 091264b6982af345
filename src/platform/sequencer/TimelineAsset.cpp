/*
 * Builds the playable form of a sequence from its authored tracks. The fields are filled by
 * reflection or by Make; OnLoaded then settles the duration, checks each marker's value against
 * its kind and gathers the markers of all signal tracks into one list sorted by time. The codec
 * for marker values and the factory for signal assets live here too.
 */
#include "platform/sequencer/TimelineAsset.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Debug.h"
#include "platform/reflection/Reflection.h"
#include "platform/sequencer/SignalEmitterKinds.h"

namespace Engine {

std::shared_ptr<SignalAsset> SignalAsset::Make(std::string name) {
  auto asset = std::make_shared<SignalAsset>();
  ObjectAccess::SetSelf(*asset, asset);
  asset->SetName(std::move(name));
  return asset;
}
BRASK_REGISTER_ASSET(SignalAsset);

// Picks the kind from the JSON type. The result is built in a local, so a rejected input leaves
// `value` untouched; null is accepted and gives a value of kind None.
bool FieldCodec<SignalValue>::Read(const nlohmann::json& json, SignalValue& value, ReadContext& context) {
  SignalValue read;
  if (json.is_string()) {
    read.kind = SignalValue::Kind::Text;
    read.text = json.get<std::string>();
  } else if (json.is_boolean()) {
    read.kind = SignalValue::Kind::Flag;
    read.flag = json.get<bool>();
  } else if (json.is_number()) {
    read.kind = SignalValue::Kind::Number;
    // The object form must have "object" as its only key and a string under it; an extra key makes
    // the whole value rejected.
    read.number = json.get<float>();
  } else if (json.is_object() && json.size() == 1 && json.contains("object") && json["object"].is_string()) {
    read.kind = SignalValue::Kind::Object;
    read.text = json["object"].get<std::string>();
  } else if (!json.is_null()) {
    context.Warn(detail::Expected("a string, a number, a bool or {\"object\": binding}", json));
    return false;
  }
  value = std::move(read);
  return true;
}

// Mirrors Read: each kind is written in the form Read recognises, and None becomes null, which
// reads back as None.
nlohmann::json FieldCodec<SignalValue>::Write(const SignalValue& value, WriteContext&) {
  switch (value.kind) {
    case SignalValue::Kind::Text: return value.text;
    case SignalValue::Kind::Number: return value.number;
    case SignalValue::Kind::Flag: return value.flag;
    case SignalValue::Kind::Object: return nlohmann::json{{"object", value.text}};
    case SignalValue::Kind::None: break;
  }
  return nullptr;
}

void SignalEmitter::Reflect(TypeBuilder<SignalEmitter>& t) {
  t.Field("time", &SignalEmitter::time)
      .Field("asset", &SignalEmitter::asset)
      .Field("value", &SignalEmitter::value)
      .Field("type", &SignalEmitter::type)
      .Field("parameter", &SignalEmitter::parameter);
}

BRASK_REGISTER_ENUM(PostPlaybackState, {{"LeaveAsIs", PostPlaybackState::LeaveAsIs},
                                        {"Active", PostPlaybackState::Active},
                                        {"Inactive", PostPlaybackState::Inactive},
                                        {"Revert", PostPlaybackState::Revert}});

void SignalTrack::Reflect(TypeBuilder<SignalTrack>& t) {
  t.Field("name", &SignalTrack::name).Field("markers", &SignalTrack::markers);
}

void ActivationTrack::Reflect(TypeBuilder<ActivationTrack>& t) {
  t.Field("name", &ActivationTrack::name)
      .Field("start", &ActivationTrack::start)
      .Field("end", &ActivationTrack::end)
      .Field("postPlaybackState", &ActivationTrack::postPlaybackState);
}

void TimelineAsset::Reflect(TypeBuilder<TimelineAsset>& t) {
  t.Field("duration", &TimelineAsset::authoredDuration)
      .Field("signalTracks", &TimelineAsset::signals)
      .Field("activationTracks", &TimelineAsset::activations);
}
BRASK_REGISTER_ASSET(TimelineAsset);

// Runs OnLoaded itself once the fields are set, because the duration and the sorted marker list
// exist only after it.
std::shared_ptr<TimelineAsset> TimelineAsset::Make(float duration, std::vector<SignalTrack> signalTracks,
                                                   std::vector<ActivationTrack> activationTracks) {
  auto asset = std::make_shared<TimelineAsset>();
  ObjectAccess::SetSelf(*asset, asset);
  asset->authoredDuration = duration;
  asset->signals = std::move(signalTracks);
  asset->activations = std::move(activationTracks);
  asset->OnLoaded();
  return asset;
}

namespace {
// A marker of a named kind takes its parameter as its value when the parameter is of the kind's
// value; anything else is reported and the marker fires without a value.
void CheckKind(SignalEmitter& m, const std::string& sequence, const std::string& track) {
  // A plain marker may use either field; `value` wins when both are given.
  if (m.type.empty() || m.type == "SignalEmitter") {
    if (m.parameter.kind != SignalValue::Kind::None && m.value.kind == SignalValue::Kind::None) m.value = m.parameter;
    return;
  }
  const auto kind = SignalEmitterKinds::Find(m.type);
  const auto where = fmt::format("TimelineAsset '{}': a marker of track '{}' at {} s", sequence, track, m.time);
  if (!kind) {
    Debug::LogWarning(fmt::format("{} is of the unknown kind '{}'; it fires without a value", where, m.type));
    m.value = {};
    return;
  }
  // Truncates and compares: 2.0 gives 2 and passes, 2.5 gives 2 and fails. It counts only for
  // kinds that ask for whole numbers.
  const bool whole = m.parameter.number == static_cast<float>(static_cast<long long>(m.parameter.number));
  if (m.parameter.kind != kind->value || (kind->wholeNumbers && !whole)) {
    Debug::LogWarning(fmt::format("{}: its 'parameter' is not a value of '{}'; it fires without a value", where, m.type));
    m.value = {};
    return;
  }
  m.value = m.parameter;
}
}  // namespace

// Must run again after any change to the tracks, since the duration and the marker list are
// derived from them. It starts the list afresh, so a second run does not double the markers.
void TimelineAsset::OnLoaded() {
  if (authoredDuration < 0.0f) {
    Debug::LogWarning(fmt::format("TimelineAsset '{}': 'duration' is negative; using 0", Name()));
    authoredDuration = 0.0f;
  }
  // An authored duration above 0 stands even if tracks run past it. Otherwise the latest time
  // counts: with a last marker at 4 and an activation ending at 6, the duration is 6.
  double end = authoredDuration;
  if (end <= 0.0) {
    for (const auto& track : signals)
      for (const auto& m : track.markers) end = std::max(end, static_cast<double>(m.time));
    for (const auto& a : activations) end = std::max(end, static_cast<double>(a.end));
  }
  effectiveDuration = end;
  markers.clear();
  for (size_t t = 0; t < signals.size(); ++t) {
    for (auto& m : signals[t].markers) {
      // Both ends are included, so a marker exactly at the duration is kept.
      if (m.time < 0.0f || m.time > end) {
        Debug::LogWarning(fmt::format("TimelineAsset '{}': a marker of track '{}' at {} s lies outside the sequence; "
                                      "it never fires",
                                      Name(), signals[t].name, m.time));
        continue;
      }
      CheckKind(m, Name(), signals[t].name);
      // Only a warning: the marker still joins the list, though a SignalReceiver ignores an
      // emitter without an asset.
      if (!m.asset)
        Debug::LogWarning(fmt::format("TimelineAsset '{}': a marker of track '{}' at {} s emits no signal asset",
                                      Name(), signals[t].name, m.time));
      // Stores a pointer into the track's own marker vector, so `signals` must not be resized or
      // replaced while this list is in use.
      markers.push_back({&m, static_cast<int>(t)});
    }
  }
  // The stable sort keeps markers of equal time in the order gathered above: by track, then as
  // authored within a track.
  std::stable_sort(markers.begin(), markers.end(),
                   [](const Marker& a, const Marker& b) { return a.emitter->time < b.emitter->time; });
}

}  // namespace Engine
