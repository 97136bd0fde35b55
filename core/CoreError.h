// The error of the plug-in core itself: a configuration that cannot be used, a value the staging
// table cannot take. Errors of the database pass through unchanged as plantdb::DatabaseError.
#pragma once

#include <stdexcept>

#include <QString>

namespace r10::core {

class CoreError : public std::runtime_error {
public:
    explicit CoreError(const QString& message);
};

}  // namespace r10::core
