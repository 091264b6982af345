/*
 * Keeps a row of one-character labels in step with a timer. Start subscribes to three of its
 * events: the begin event stores the run's length, each tick redraws the labels from that length
 * and the elapsed time, and the end event blanks them. With no timer set, the labels keep their
 * text.
 */
#include "flow/timer/DoShowTextNumbersAlongTimer.h"

#include <cstdint>

#include <fmt/format.h>

#include "flow/timer/GameTimer.h"
#include "platform/reflection/Reflection.h"
#include "platform/ui/widgets/Text.h"

namespace Orvalis::Game {

void DoShowTextNumbersAlongTimer::Start() {
  format.assign(codeLabels.size(), '0');
  if (!gameTimer) return;
  subscriptions += gameTimer->OnTimerBegin.Add([this](float seconds) { totalTime = seconds; });
  subscriptions += gameTimer->OnTick.Add([this](float elapsed) { ShowRemaining(elapsed); });
  subscriptions += gameTimer->OnTimerEnd.Add([this] {
    for (const auto& label : codeLabels)
      if (auto* text = label.Get()) text->SetText("");
  });
}

void DoShowTextNumbersAlongTimer::ShowRemaining(float elapsed) {
  // A length of 90.5 s with 12.9 s elapsed gives 90 - 12 = 78, which three labels show as 0, 7 and
  // 8.
  const auto remaining = static_cast<std::int64_t>(totalTime) - static_cast<std::int64_t>(elapsed);
  // `format` holds one "0" per label: a zero-padded number as wide as the row of labels.
  const std::string digits = fmt::format("{:0{}d}", remaining, format.size());
  for (size_t i = 0; i < codeLabels.size() && i < digits.size(); ++i)
    if (auto* text = codeLabels[i].Get()) text->SetText(std::string(1, digits[i]));
}

void DoShowTextNumbersAlongTimer::Reflect(Engine::TypeBuilder<DoShowTextNumbersAlongTimer>& t) {
  t.Field("gameTimer", &DoShowTextNumbersAlongTimer::gameTimer)
      .Field("codeLabels", &DoShowTextNumbersAlongTimer::codeLabels);
}

BRASK_REGISTER_COMPONENT(DoShowTextNumbersAlongTimer);

}  // namespace Orvalis::Game
