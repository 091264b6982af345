#pragma once
// A component that hears the markers a PlayableDirector passes while it plays, on the object a
// signal track is bound to (or the director's own object when the track is unbound).
namespace Engine {

class PlayableDirector;
struct SignalEmitter;

class INotificationReceiver {
 public:
  virtual ~INotificationReceiver() = default;
  virtual void OnNotify(PlayableDirector& origin, const SignalEmitter& notification) = 0;
};

}  // namespace Engine
