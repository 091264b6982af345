#pragma once
// Clears the preference store for the designers: every key, whatever its prefix.
#include "platform/core/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Editor {

class OrvalisEditorHelper final : public Engine::Component {
 public:
  void DeletePrefs();

  static void Reflect(Engine::TypeBuilder<OrvalisEditorHelper>& t);

 private:
  // Authored field; no code reads it.
  bool deletePlayerPrefs = false;
};

}  // namespace Orvalis::Editor
