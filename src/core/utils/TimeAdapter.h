#pragma once
// The game's time adapter: a stateless component whose delays are WaitForTaskSeconds of the
// frame scheduler, so they run whatever happens to the adapter's own object.
#include "core/utils/ITimeAdapter.h"
#include "platform/core/Component.h"
#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Utils {

class TimeAdapter final : public Engine::Component, public ITimeAdapter {
 public:
  Engine::Task<> Delay(int milliseconds) override;
  Engine::Task<> Delay(TimeSpan span) override;
  Engine::Task<> Delay(int milliseconds, Engine::CancellationToken token) override;
  Engine::Task<> Delay(TimeSpan span, Engine::CancellationToken token) override;
  Engine::Task<> Yield() override;

  static void Reflect(Engine::TypeBuilder<TimeAdapter>&) {}  // no authored fields
};

}  // namespace Orvalis::Utils
