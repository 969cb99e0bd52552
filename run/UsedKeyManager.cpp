/*
 * Registers the used key's component type, with no fields or methods.
 */
#include "run/UsedKeyManager.h"

#include "platform/core/Reflection.h"

namespace corvane {

CV_DESCRIBE(UsedKeyManager) {}

} // namespace corvane
