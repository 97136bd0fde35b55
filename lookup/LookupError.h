// The error of the lookup dialogs themselves: a search or a statement they cannot honour.
#pragma once

#include <stdexcept>

#include <QString>

namespace r10::lookup {

class LookupError : public std::runtime_error {
public:
    explicit LookupError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace r10::lookup
