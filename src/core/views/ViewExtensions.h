#pragma once
// Finding a view by the interface it implements in a list of views (the canvas root's game views,
// the control-scheme manager's overlays, a scheme's input views): the first in list order, or
// null. The list holds Refs or plain pointers; null entries, and Refs whose view has been
// destroyed, are passed over.
#include <type_traits>

#include "platform/core/Ref.h"

namespace Orvalis::Views {

class ViewExtensions {
 public:
  template <class T, class Views>
  static T* GetFirstViewOfType(const Views& views) {
    for (const auto& entry : views)
      if (T* found = dynamic_cast<T*>(Pointer(entry))) return found;
    return nullptr;
  }

 private:
  template <class V>
  static V* Pointer(const Engine::Ref<V>& ref) {
    return ref.Get();
  }
  template <class V>
  static V* Pointer(V* pointer) {
    return pointer;
  }
};

}  // namespace Orvalis::Views
