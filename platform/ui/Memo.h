// A multi-line text field as the platform's memo: Ctrl+Enter starts a new line, because the platform makes
// a line feed of it, which the memo takes as a line break (the form's own Enter handling sees only the
// carriage return of a plain Enter).
#pragma once

#include <QPlainTextEdit>

namespace r10::ui {

class Memo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit Memo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace r10::ui
