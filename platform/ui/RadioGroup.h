// A captioned group of radio buttons whose selection is an item index, laid out in columns: the stand-in for
// the platform's radio groups on the report forms.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace r10::ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    // One button per item, filled column by column in `columns` columns; `bordered` false draws no frame.
    RadioGroup(const QString& caption, const QStringList& items, int columns = 1, bool bordered = true,
               QWidget* parent = nullptr);

    const QStringList& items() const { return items_; }
    // The checked item, -1 when none is.
    int itemIndex() const;
    // Checks item `index`; -1 checks none. Throws UiError for an index outside the items.
    void setItemIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool bordered_;
    QStringList items_;
    QButtonGroup* buttons_;
};

}  // namespace r10::ui
