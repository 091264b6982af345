/*
 * Registers the four difficulty values by name, so a new enumerator needs its own pair in this
 * list.
 */
#include "core/data/DifficultyMode.h"

#include "platform/reflection/TypeRegistry.h"

namespace Orvalis::Data {

BRASK_REGISTER_ENUM(DifficultyMode, {{"Ghost", DifficultyMode::Ghost},
                                     {"Easy", DifficultyMode::Easy},
                                     {"Medium", DifficultyMode::Medium},
                                     {"Hard", DifficultyMode::Hard}});

}  // namespace Orvalis::Data
