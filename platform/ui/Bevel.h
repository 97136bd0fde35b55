// The platform's bevel in its "bottom line" shape: an etched line along the bottom edge of its rectangle,
// a dark line over a light one, as the line under a form's tool bar.
#pragma once

#include <QWidget>

namespace r10::ui {

class Bevel : public QWidget {
public:
    explicit Bevel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace r10::ui
