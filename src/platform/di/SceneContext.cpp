/*
 * Registers the component and its authored fields with reflection; InjectionSystem reads those
 * fields to choose the parent of the scene's container.
 */
#include "platform/di/SceneContext.h"

#include "platform/reflection/Reflection.h"

namespace Engine {

void SceneContext::Reflect(TypeBuilder<SceneContext>& t) {
  t.Base<Context>()
      .Field("parentContext", &SceneContext::parentContext)
      .Field("contractNames", &SceneContext::contractNames)
      .Field("parentContractNames", &SceneContext::parentContractNames);
}
BRASK_REGISTER_COMPONENT(SceneContext);

}  // namespace Engine
