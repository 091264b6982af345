#pragma once
// A named text value of the level data; no component reads one yet.
#include <string>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Orvalis::Data {

struct ConfigurationProperty {
  std::string propertyName;
  std::string propertyValue;

  const std::string& PropertyName() const { return propertyName; }

  static void Reflect(Engine::TypeBuilder<ConfigurationProperty>& t);
};

}  // namespace Orvalis::Data
