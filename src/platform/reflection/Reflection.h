#pragma once
// Everything a reflected type needs: TypeBuilder for its Reflect, the codecs, and the
// registration macros.
#include "platform/reflection/FieldCodec.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/TypeBuilder.h"
#include "platform/reflection/TypeRegistry.h"
