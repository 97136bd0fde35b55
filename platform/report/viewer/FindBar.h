// The find bar of a page viewer: a small bar with the text to find, the previous and next buttons, the
// count of matches and a close button. It searches every page generated so far and each page as it
// arrives, so a search typed while the report is still generating goes on growing; the matches are
// highlighted on the page shown, the one gone to in a stronger colour. Enter and Shift+Enter in its text go
// to the next and previous match; Esc there closes the bar and nothing else.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/report/viewer/TextSearch.h"
#include "platform/report/viewer/Viewer.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace r10::report {

class FindBar : public QWidget {
    Q_OBJECT

public:
    static constexpr QColor kMatchColour{255, 230, 0, 110};
    static constexpr QColor kCurrentMatchColour{255, 120, 0, 150};

    // Searches the pages of `viewer` and paints its matches over them; the viewer is not owned, and the bar
    // stops painting on it when the bar goes. The bar starts hidden.
    explicit FindBar(Viewer* viewer, QWidget* parent = nullptr);
    ~FindBar() override;

    // Shows the bar with the focus in its text, the text selected for typing over.
    void open();
    // Goes to the next or previous match, the bar opened first. Past the last match the search starts
    // again from the first, once the report is complete; while it is still generating, the last match
    // found stays until more are found.
    void findNext();
    void findPrevious();

    // The match gone to; nullptr while there is none.
    const TextMatch* currentMatch() const;

signals:
    // The user closed the bar (Esc or its close button).
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchAgain();
    void searchPagesFrom(int first);
    void searchNewPages();
    void step(bool forward);
    void showCurrent();
    void updateStatus();
    void closeBar();
    void paintMatches(QPainter& painter, int pageIndex, double dotsPerMm) const;
    void repaintViewer();

    QPointer<Viewer> viewer_;
    QLineEdit* text_;
    QToolButton* previous_;
    QToolButton* next_;
    QLabel* status_;
    QToolButton* close_;
    TextSearch search_;
    // The matches of the pages searched so far, in page order.
    std::vector<TextMatch> matches_;
    int searchedPages_ = 0;
    int current_ = -1;
};

}  // namespace r10::report
