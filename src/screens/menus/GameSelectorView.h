#pragma once
// The game selector: one button per game, in `gameButtonsIDs` order. ShowAndWaitAnswer gives each
// button its position as id and answers the first one pressed; the buttons then lose their click
// listeners, so a later press does nothing until the next call. The view fades out without being
// awaited. A selector destroyed while it waits ends the wait as cancelled.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/views/View.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Ref.h"
#include "screens/menus/IOptionSelectionView.h"

namespace Orvalis::Views {

class ButtonGameID;

class GameSelectorView final : public View, public virtual IGameSelectorView {
 public:
  Engine::Task<std::int32_t> ShowAndWaitAnswer(Engine::CancellationToken token) override;

  static void Reflect(Engine::TypeBuilder<GameSelectorView>& t);

 protected:
  void OnDestroy() override;

 private:
  // Authored fields.
  std::vector<Engine::Ref<ButtonGameID>> gameButtonsIDs;

  std::optional<Engine::TaskCompletionSource<std::int32_t>> tcs;
};

}  // namespace Orvalis::Views
