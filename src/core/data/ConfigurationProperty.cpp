/*
 * Registers both text members with the type builder, each under the same name as its C++ member.
 */
#include "core/data/ConfigurationProperty.h"

#include "platform/reflection/TypeBuilder.h"

namespace Orvalis::Data {

void ConfigurationProperty::Reflect(Engine::TypeBuilder<ConfigurationProperty>& t) {
  t.Field("propertyName", &ConfigurationProperty::propertyName).Field("propertyValue", &ConfigurationProperty::propertyValue);
}

}  // namespace Orvalis::Data
