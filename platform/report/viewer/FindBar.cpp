/*
 * Runs a text search over a viewer's pages and keeps the matches in one list ordered by page, with
 * an index for the one gone to. Typing restarts the search from page 0, while the viewer's
 * pagesAdded signal extends it over the new pages only. Stepping moves the index and asks the
 * viewer to show that match. The highlights are drawn from the same list by an overlay the viewer
 * calls while painting, so a change to the list, the index or the bar's visibility has to be
 * followed by a repaint.
 */
#include "platform/report/viewer/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

namespace r10::report {

namespace {

QToolButton* barButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // The focus stays in the text, where Enter and Esc work.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The bounding box of all the pieces, as a match may spread over several text runs. QRectF::united
// ignores a null rectangle, so starting from an empty area does not pull in the paper's corner.
QRectF areaOf(const TextMatch& match) {
    QRectF area;
    for (const MatchPiece& piece : match.pieces) {
        area = area.united(piece.boxMm);
    }
    return area;
}

}  // namespace

FindBar::FindBar(Viewer* viewer, QWidget* parent)
    : QWidget(parent),
      viewer_(viewer),
      text_(new QLineEdit(this)),
      previous_(barButton(this, "findPrevious", tr("Anterior"), tr("Ocorrência anterior (Shift+F3)"))),
      next_(barButton(this, "findNext", tr("Próxima"), tr("Próxima ocorrência (F3)"))),
      status_(new QLabel(this)),
      close_(barButton(this, "findClose", tr("Fechar"), tr("Fechar a busca (Esc)"))) {
    setObjectName(QStringLiteral("findBar"));
    text_->setObjectName(QStringLiteral("findText"));
    text_->setFixedWidth(220);
    text_->setClearButtonEnabled(true);
    text_->installEventFilter(this);
    status_->setObjectName(QStringLiteral("findStatus"));
    auto* label = new QLabel(tr("Localizar:"), this);
    label->setBuddy(text_);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    row->addWidget(label);
    row->addWidget(text_);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addSpacing(8);
    row->addWidget(status_, 1);
    row->addWidget(close_);
    // Hidden explicitly, so showing the parent does not show the bar, and isHidden() tells whether
    // it is open even while the window itself is not visible.
    hide();

    connect(text_, &QLineEdit::textChanged, this, &FindBar::searchAgain);
    connect(previous_, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(next_, &QToolButton::clicked, this, &FindBar::findNext);
    connect(close_, &QToolButton::clicked, this, &FindBar::closeBar);
    connect(viewer_, &Viewer::pagesAdded, this, &FindBar::searchPagesFrom);
    connect(viewer_, &Viewer::statusChanged, this, &FindBar::updateStatus);
    // The overlay captures this bar, so it must not outlive it; the destructor replaces it with an
    // empty one.
    viewer_->setPageOverlay([this](QPainter& painter, int pageIndex, double dotsPerMm) {
        paintMatches(painter, pageIndex, dotsPerMm);
    });
}

FindBar::~FindBar() {
    // The QPointer is null when the viewer was destroyed first.
    if (viewer_) {
        viewer_->setPageOverlay({});
    }
}

void FindBar::open() {
    show();
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
    // Matches kept from before the bar was closed are highlighted again.
    repaintViewer();
}

void FindBar::findNext() {
    step(true);
}

void FindBar::findPrevious() {
    step(false);
}

// The pointer leads into the match list and holds only until the next search or the next pages
// change that list.
const TextMatch* FindBar::currentMatch() const {
    return current_ >= 0 ? &matches_[static_cast<std::size_t>(current_)] : nullptr;
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Claimed before any shortcut of the window that Esc may be (closing the window itself).
            event->accept();
            // Accepting the ShortcutOverride makes Qt send Esc on as an ordinary KeyPress; closing
            // waits for that second event, so one key press closes the bar once.
            if (event->type() == QEvent::KeyPress) {
                closeBar();
            }
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            step(!key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A new text: every page generated so far is searched again, and the first match from the page shown on
// is gone to.
void FindBar::searchAgain() {
    search_ = TextSearch(text_->text());
    searchedPages_ = 0;
    matches_.clear();
    current_ = -1;
    searchNewPages();
    if (!matches_.empty()) {
        // Page numbers of the viewer count from 1, those of the matches from 0.
        const int shown = viewer_->absolutePageNo() - 1;
        const auto from = std::find_if(matches_.begin(), matches_.end(),
                                       [shown](const TextMatch& match) { return match.page >= shown; });
        // With matches on pages 2, 5 and 9 and page 6 shown, this picks index 2; with none from
        // the shown page on, it goes round to the first match.
        current_ = from == matches_.end() ? 0 : static_cast<int>(from - matches_.begin());
        showCurrent();
    }
    updateStatus();
    repaintViewer();
}

void FindBar::searchPagesFrom(int first) {
    // Pages starting again at 0 after some were searched replace the old ones, so the old matches
    // and the index into them must go before the new pages are searched.
    if (first == 0 && searchedPages_ > 0) {
        matches_.clear();
        searchedPages_ = 0;
        current_ = -1;
    }
    const bool hadMatches = !matches_.empty();
    searchNewPages();
    // The first match of a search typed before its page existed is gone to as soon as it is found.
    if (!hadMatches && !matches_.empty() && !isHidden()) {
        current_ = 0;
        showCurrent();
    }
    updateStatus();
    repaintViewer();
}

// The counter is both the number of pages searched and the index of the next one. Appending page
// by page keeps the matches in page order, which the binary searches in paintMatches rely on.
void FindBar::searchNewPages() {
    for (; searchedPages_ < viewer_->pageCount(); ++searchedPages_) {
        std::vector<TextMatch> found = search_.find(viewer_->page(searchedPages_), searchedPages_);
        matches_.insert(matches_.end(), std::make_move_iterator(found.begin()),
                        std::make_move_iterator(found.end()));
    }
}

void FindBar::step(bool forward) {
    if (isHidden()) {
        open();
    }
    if (matches_.empty()) {
        return;
    }
    const int last = static_cast<int>(matches_.size()) - 1;
    const bool complete = !viewer_->generating();
    // Matches can exist with none gone to, when they were found while the bar was closed; the
    // first step then starts at either end of the list.
    if (current_ < 0) {
        current_ = forward ? 0 : last;
    } else if (forward) {
        // With three matches and the last one current, a step forward goes to index 0 once the run
        // is complete but stays at 2 while it is generating. Going back from the first mirrors
        // this.
        current_ = current_ < last ? current_ + 1 : (complete ? 0 : last);
    } else {
        current_ = current_ > 0 ? current_ - 1 : (complete ? last : 0);
    }
    showCurrent();
    updateStatus();
    repaintViewer();
}

// Needs a current match: callers set the index to a valid one first.
void FindBar::showCurrent() {
    const TextMatch& match = matches_[static_cast<std::size_t>(current_)];
    viewer_->showArea(match.page + 1, areaOf(match));
}

void FindBar::updateStatus() {
    if (search_.empty()) {
        status_->clear();
        return;
    }
    const bool generating = viewer_->generating();
    const int count = static_cast<int>(matches_.size());
    // Matches found with the bar closed (a new run) are counted until the user goes to one.
    QString text = count == 0      ? tr("Nenhuma ocorrência")
                   : current_ >= 0 ? tr("%1 de %2").arg(current_ + 1).arg(count)
                   : count == 1    ? tr("1 ocorrência")
                                   : tr("%1 ocorrências").arg(count);
    // With index 2 of 7 matches and 12 pages searched, the label reads "3 de 7 até a página 12
    // (gerando o relatório)". The viewer's statusChanged signal brings the text up to date when
    // the run ends.
    if (generating) {
        text += tr(" até a página %1 (gerando o relatório)").arg(searchedPages_);
    }
    status_->setText(text);
}

// The matches and the index stay, and pages that arrive later are still searched, so reopening
// resumes where the reader was. Hiding comes before the repaint because the overlay paints nothing
// for a hidden bar.
void FindBar::closeBar() {
    hide();
    repaintViewer();
    emit closed();
}

void FindBar::paintMatches(QPainter& painter, int pageIndex, double dotsPerMm) const {
    if (isHidden()) {
        return;
    }
    // The two bounds enclose just this page's matches, so painting a page does not walk the whole
    // list; a page without matches gives an empty range.
    const auto first = std::lower_bound(matches_.begin(), matches_.end(), pageIndex,
                                        [](const TextMatch& match, int page) { return match.page < page; });
    const auto end = std::upper_bound(first, matches_.end(), pageIndex,
                                      [](int page, const TextMatch& match) { return page < match.page; });
    painter.save();
    painter.setPen(Qt::NoPen);
    for (auto match = first; match != end; ++match) {
        // The position in the whole list is compared, not the one within the page; an index of -1
        // equals none.
        const bool current = match - matches_.begin() == current_;
        painter.setBrush(current ? kCurrentMatchColour : kMatchColour);
        for (const MatchPiece& piece : match->pieces) {
            // Piece boxes are in millimetres on the paper, hence the scaling to the painter's
            // dots.
            painter.drawRect(QRectF(piece.boxMm.topLeft() * dotsPerMm, piece.boxMm.size() * dotsPerMm));
        }
    }
    painter.restore();
}

void FindBar::repaintViewer() {
    // Painting happens on the scroll area's viewport, and update() only schedules it, so several
    // calls in a row can merge into one repaint.
    viewer_->viewport()->update();
}

}  // namespace r10::report
