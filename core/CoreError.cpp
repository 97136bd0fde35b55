/*
 * Carries a QString message as the UTF-8 text of a std::runtime_error.
 */
#include "core/CoreError.h"

namespace r10::core {

CoreError::CoreError(const QString& message) : std::runtime_error(message.toStdString()) {}

}  // namespace r10::core
