#pragma once
// The once-only flag of a trigger that makes noise; writing false lets it act again.
namespace Orvalis::Game::Audio {

class IDoneSettable {
 public:
  virtual ~IDoneSettable() = default;
  virtual bool Done() const = 0;
  virtual void SetDone(bool value) = 0;
};

}  // namespace Orvalis::Game::Audio
