// A masked date input ("dd/mm/yyyy", the session's short date format) that may be left empty: the stand-in
// for the component pack's date edit on the report forms.
#pragma once

#include <QDate>
#include <QLineEdit>

namespace r10::ui {

class DateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date typed; a null date when the field is empty. A complete or partial text that is no date
    // throws UiError "'31/02/2026' is not a valid date", so a mistyped date is never taken for no date.
    QDate date() const;
    // Shows `date`; a null date empties the field.
    void setDate(const QDate& date);
    // True when nothing is typed (the mask's blanks only).
    bool isEmpty() const;
};

}  // namespace r10::ui
