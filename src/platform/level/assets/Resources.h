#pragma once
// The application's built-in resources: data assets that code loads by name rather than through
// a field, from the `resources/` folder of the level that runs (`Load("ShowSubtitleSignal")`
// reads `resources/ShowSubtitleSignal.json`). The running level installs its assets with a
// Scope; without one, or for a name that is not there, Load gives null.
#include <memory>
#include <string_view>

namespace Engine {

class AssetDatabase;
class DataAsset;

class Resources {
 public:
  static std::shared_ptr<DataAsset> Load(std::string_view name);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name) {
    return std::dynamic_pointer_cast<T>(Load(name));
  }

  class Scope {
   public:
    explicit Scope(AssetDatabase& assets);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    AssetDatabase* previous;
  };
};

}  // namespace Engine
