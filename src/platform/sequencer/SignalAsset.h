#pragma once
// A named signal that sequences emit and receivers answer to; compared by identity, so every
// field naming the same file shares one. Level data: {"type": "SignalAsset"}.
#include "platform/level/assets/DataAsset.h"

namespace Engine {

template <class T>
class TypeBuilder;

class SignalAsset final : public DataAsset {
 public:
  static std::shared_ptr<SignalAsset> Make(std::string name);
  static void Reflect(TypeBuilder<SignalAsset>&) {}
};

}  // namespace Engine
