// The statement texts of SessionStatements.h as the data-access layer takes them.
#pragma once

#include <string_view>

#include <QString>

namespace r10::core {

inline QString statementText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace r10::core
