#pragma once
// A container filled with named contents: each fill of a listed content counts and reaches the
// fill responses; emptying clears the counts, restores the liquid's start colour and plays a sound.
#include <string>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/Event.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Game::Interaction {

struct FillItem {
  static void Reflect(Engine::TypeBuilder<FillItem>& t);
  std::string item;
  Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string fillEventName;
  int count = 0;
};

class IFillable {
 public:
  virtual ~IFillable() = default;
  virtual std::vector<FillItem>& FillEvents() = 0;
  virtual void SetFillEvents(std::vector<FillItem> value) = 0;
  Engine::Event<const std::string&> OnFill;
  Engine::Event<> OnUnFill;
  virtual void Fill(const std::string& fillEventName) = 0;
  virtual void UnFill() = 0;
  virtual Engine::Color StartColor() const = 0;
  virtual Engine::Color GetColor() const = 0;
};

}  // namespace Orvalis::Game::Interaction
