/*
 * Stores the message as UTF-8, which what() then returns.
 */
#include "platform/data/DataError.h"

namespace r10::data {

DataError::DataError(const QString& message) : std::runtime_error(message.toStdString()) {}

}  // namespace r10::data
