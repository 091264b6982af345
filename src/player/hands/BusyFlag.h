#pragma once
// Sets a busy flag for a scope and clears it on every way out (completion, failure, cancellation,
// or the coroutine's frame being destroyed), so a cancelled command never leaves the hands locked.
namespace Orvalis::Game::Player {

class BusyFlag {
 public:
  explicit BusyFlag(bool& flag) : flag(flag) { flag = true; }
  ~BusyFlag() { flag = false; }
  BusyFlag(const BusyFlag&) = delete;
  BusyFlag& operator=(const BusyFlag&) = delete;

 private:
  bool& flag;
};

}  // namespace Orvalis::Game::Player
