// The error of the UI layer's own controls: a value typed into a control that it cannot give back as what
// it holds (a date that is no date). Shown by the guarded handler that asked for the value.
#pragma once

#include <QString>
#include <stdexcept>

namespace r10::ui {

class UiError : public std::runtime_error {
public:
    explicit UiError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace r10::ui
