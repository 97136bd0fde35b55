#include "platform/ui/Memo.h"

#include <QKeyEvent>

namespace r10::ui {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {}

void Memo::keyPressEvent(QKeyEvent* event) {
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enterKey && event->modifiers().testFlag(Qt::ControlModifier) && !isReadOnly()) {
        insertPlainText(QStringLiteral("\n"));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace r10::ui
