/*
 * Copies each page a report run completes into document_ and draws the view, thumbnails and scroll
 * ranges from that copy, so pages outlive the run that made them. generate() starts a run and a
 * timer; each tick goes through generateStep() to advance(), whose collectPages() stores new
 * pages, adds their thumbnails and shows the first one. Calls that need pages at once, such as
 * gotoPage(), print() and document(), drive advance() themselves and get its errors directly.
 * current_ is an index from 0 with -1 for no page, while the public page numbers start at 1.
 * dotsPerMm() is the one scale behind painting, scrolling and the overlay.
 */
#include "platform/report/viewer/Viewer.h"

#include <QHideEvent>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>

#include "platform/report/output/FileOutput.h"
#include "platform/report/output/PageRenderer.h"
#include "platform/report/output/PrinterOutput.h"
#include "platform/report/template/ReportError.h"
#include "platform/report/viewer/OutlinePanel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"

namespace r10::report {

namespace {

constexpr int kLineStep = 20;
constexpr int kThumbnailWidth = 100;
constexpr int kThumbnailPanelWidth = 140;
constexpr int kOutlinePanelWidth = 260;
constexpr int kMaxPercentage = 1000;
// Set on a thumbnail item once its page is drawn on it.
constexpr int kDrawnRole = Qt::UserRole + 1;

// The size of the thumbnail of a page: kThumbnailWidth pixels wide, as tall as the page's shape says.
QSize thumbnailSize(const Page& page) {
    // An A4 page of 210 by 297 mm gives 100 * 297 / 210 = 141 pixels. The clamp bounds extreme
    // shapes: a strip of 80 by 2000 mm would need 2500 pixels and gets 1000.
    const double height = kThumbnailWidth * page.sizeMm.height() / page.sizeMm.width();
    return {kThumbnailWidth, std::clamp(qRound(height), 1, 10 * kThumbnailWidth)};
}

}  // namespace

Viewer::Viewer(QWidget* parent)
    : QAbstractScrollArea(parent),
      conventions_(FormatConventions::fromLocale(QLocale())),
      thumbnails_(new QListWidget(this)),
      outline_(new OutlinePanel(this)) {
    setObjectName(QStringLiteral("viewer"));
    // The vertical bar stays, so fitting the page to the width never makes it come and go.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // paintEvent() fills the whole viewport itself, so a background fill before it would be
    // wasted.
    viewport()->setAutoFillBackground(false);

    thumbnails_->setObjectName(QStringLiteral("thumbnails"));
    thumbnails_->setViewMode(QListView::IconMode);
    thumbnails_->setFlow(QListView::TopToBottom);
    thumbnails_->setWrapping(false);
    thumbnails_->setMovement(QListView::Static);
    thumbnails_->setResizeMode(QListView::Adjust);
    thumbnails_->setSpacing(6);
    thumbnails_->setFocusPolicy(Qt::NoFocus);
    // Every thumbnail takes the first one's place, so the list lays out thousands of them without
    // asking each for its size.
    thumbnails_->setUniformItemSizes(true);
    // Rows count from 0 and page numbers from 1. The click may have to generate pages, so errors
    // are caught by the guard here instead of leaving a slot.
    connect(thumbnails_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        r10::ui::runGuarded(window(), [&] { gotoPage(thumbnails_->row(item) + 1); });
    });
    // Thumbnails are drawn lazily, so each scroll of the list must draw the ones it uncovers.
    connect(thumbnails_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { drawVisibleThumbnails(); });
    setViewportMargins(kThumbnailPanelWidth, 0, 0, 0);
    // Shown once the document has an entry.
    outline_->hide();
    connect(outline_, &OutlinePanel::entryChosen, this, [this](int page, double topMm) {
        r10::ui::runGuarded(window(), [&] { gotoPlace(page + 1, topMm); });
    });

    // An interval of 0 fires once per turn of the event loop, which lets input and painting in
    // between two pages.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &Viewer::generateStep);
}

Viewer::~Viewer() = default;

// Refused inside a hook, because the run being dropped would still be on the call stack. current_
// becomes -1 before updatePanels(), which reaches pageSizeMm(); with the old index that would read
// a page already gone from document_.
void Viewer::setReport(Report* report) {
    requireNotInHook("attach another report");
    timer_.stop();
    run_.reset();
    generator_.reset();
    report_ = report;
    document_ = Document{};
    thumbnails_->clear();
    outline_->clearEntries();
    current_ = -1;
    updatePanels();
    setStatus(QString());
    emit pagesAdded(0);
}

// setReport(nullptr) does the clearing and the hook check. document_ must be filled before
// addThumbnail(), which may draw a thumbnail at once from document_.pages. Listeners get
// pagesAdded(0) twice: first with no pages, then with the new ones in place.
void Viewer::setDocument(Document document) {
    setReport(nullptr);
    document_ = std::move(document);
    for (const Page& page : document_.pages) {
        addThumbnail(page);
    }
    outline_->showEntries(document_.outline);
    updatePanels();
    if (!document_.pages.empty()) {
        showPage(0);
    }
    emit pagesAdded(0);
    setStatus(pageCountText());
}

void Viewer::generate() {
    requireNotInHook("start another run");
    if (report_ == nullptr) {
        throw ReportError("the viewer has no report to generate");
    }
    timer_.stop();
    run_.reset();
    generator_ = std::make_unique<Generator>(conventions_);
    // The old pages are dropped only after start() returns, so if it throws they are still shown,
    // with no run in progress.
    run_.emplace(generator_->start(*report_));
    document_ = Document{};
    document_.name = run_->documentName();
    thumbnails_->clear();
    outline_->clearEntries();
    current_ = -1;
    updatePanels();
    setStatus(tr("Gerando a página %1").arg(1));
    emit pagesAdded(0);
    timer_.start();
}

void Viewer::stopGeneration() {
    if (!run_) {
        return;
    }
    timer_.stop();
    // Called from a hook, the run can't be destroyed under its own generateNextPage(). The request
    // is only noted, and advance() carries it out once that call has returned.
    if (inHook_) {
        stopAfterHook_ = true;
        return;
    }
    run_.reset();
    setStatus(tr("Geração interrompida na página %1").arg(pageCount() + 1));
}

// advance() clears run_ when the report ends, fails or is stopped, which ends the loop. An error
// leaves through here to the caller.
void Viewer::finishGeneration() {
    requireNotInHook("finish the run");
    while (run_) {
        advance();
    }
}

void Viewer::generateStep() {
    // A hook that runs an event loop, for example by opening a dialog, can let the timer fire
    // during a page. Without this test advance() would be entered a second time for the same run.
    if (inHook_ || !run_) {
        return;
    }
    r10::ui::runGuarded(window(), [this] { advance(); });
}

// Generates one more page; the run ends when the report does, when it fails (the error goes on to the
// caller) or when it was stopped from inside a hook.
void Viewer::advance() {
    inHook_ = true;
    try {
        run_->generateNextPage();
    } catch (...) {
        inHook_ = false;
        stopAfterHook_ = false;
        // Pages the failing call completed before the error stay readable.
        collectPages();
        // The run is dropped after collectPages(), which still reads from it. The number in the
        // status also relies on that order: with 4 pages collected, the failure is reported for
        // page 5.
        timer_.stop();
        run_.reset();
        setStatus(tr("Erro ao gerar a página %1").arg(pageCount() + 1));
        throw;
    }
    // Cleared before collectPages(), so listeners to its signals may navigate or generate again
    // without being refused as if inside a hook.
    inHook_ = false;
    collectPages();
    if (run_->finished()) {
        timer_.stop();
        run_.reset();
        setStatus(pageCountText());
    } else if (stopAfterHook_) {
        stopAfterHook_ = false;
        stopGeneration();
    } else {
        setStatus(tr("Gerando a página %1").arg(pageCount() + 1));
    }
}

// completedPages() counts from the start of the run, so copying begins at the number of pages
// already held: with 3 held and 5 completed, indexes 3 and 4 are copied and pagesAdded(3) is sent.
// Each page is stored before its thumbnail is added, since drawing the thumbnail reads it from
// document_. The signal goes out last, when the pages, outline and first page shown agree.
void Viewer::collectPages() {
    const bool first = document_.pages.empty();
    const int added = pageCount();
    for (int index = pageCount(); index < run_->completedPages(); ++index) {
        document_.pages.push_back(run_->page(index));
        addThumbnail(document_.pages.back());
    }
    collectOutline();
    if (first && !document_.pages.empty()) {
        showPage(0);
    }
    if (pageCount() > added) {
        emit pagesAdded(added);
    }
}

// The whole outline is replaced each time, not appended to. Whether it appears is decided before
// showEntries() fills the panel; only the change from none to some entries alters the layout, so
// later pages skip updatePanels().
void Viewer::collectOutline() {
    const std::span<const OutlineEntry> outline = run_->outline();
    document_.outline.assign(outline.begin(), outline.end());
    document_.properties = run_->properties();
    const bool appears = !outline_->hasEntries() && !outline.empty();
    outline_->showEntries(outline);
    if (appears) {
        updatePanels();
    }
}

void Viewer::firstPage() {
    gotoPage(1);
}

void Viewer::priorPage() {
    gotoPage(absolutePageNo() - 1);
}

void Viewer::nextPage() {
    gotoPage(absolutePageNo() + 1);
}

// The last page number is known only once the run has ended.
void Viewer::lastPage() {
    finishGeneration();
    gotoPage(pageCount());
}

// Pages already generated can be shown even from a hook; only generating more is refused. The loop
// tests run_ each time because advance() may end the run before the page exists. The clamp then
// picks the nearest page: with 3 pages, 7 shows page 3 and 0 shows page 1. With no pages nothing
// changes.
void Viewer::gotoPage(int number) {
    if (run_ && pageCount() < number) {
        requireNotInHook("generate the page asked for");
        while (run_ && pageCount() < number) {
            advance();
        }
    }
    if (pageCount() > 0) {
        showPage(std::clamp(number, 1, pageCount()) - 1);
    }
}

void Viewer::showArea(int number, const QRectF& areaMm) {
    // Going to the page already shown would scroll it back to its top, through showPage().
    if (number != absolutePageNo()) {
        gotoPage(number);
    }
    const double scale = dotsPerMm();
    // The area in the scrolled content, where the page starts after its margin; an area out of view is
    // brought to the middle of the view.
    const auto bringIntoView = [](QScrollBar* bar, double from, double to, int view) {
        const double start = kPageMargin + from;
        const double end = kPageMargin + to;
        if (start < bar->value() || end > bar->value() + view) {
            // For a view of 600 pixels scrolled to 0 and an area from 1000 to 1040 on the page,
            // start is 1030 and end 1070, so the bar goes to (2100 - 600) / 2 = 750 and the area
            // sits at 280 to 320. The bar limits the value to its own range.
            bar->setValue(qRound((start + end - view) / 2));
        }
    };
    bringIntoView(horizontalScrollBar(), areaMm.left() * scale, areaMm.right() * scale, viewport()->width());
    bringIntoView(verticalScrollBar(), areaMm.top() * scale, areaMm.bottom() * scale, viewport()->height());
    viewport()->update();
}

void Viewer::gotoPlace(int number, double topMm) {
    gotoPage(number);
    if (current_ >= 0) {
        // gotoPage() has just reset the bar to 0, so this must follow it. The page margin is not
        // added, which leaves those 30 pixels above the place: at 4 pixels per mm, 100 mm scrolls
        // to 400.
        verticalScrollBar()->setValue(qRound(topMm * dotsPerMm()));
    }
}

// `index` must be valid in document_.pages. current_ is set first because the scroll ranges depend
// on that page's size. Selecting the row from code does not send itemClicked, so this does not
// come back through gotoPage().
void Viewer::showPage(int index) {
    current_ = index;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    thumbnails_->setCurrentRow(index);
    outline_->followPage(index);
    viewport()->update();
    emit pageChanged();
}

int Viewer::zoomPercentage() const {
    return qRound(dotsPerMm() / screenDotsPerMm() * 100.0);
}

void Viewer::setZoomSetting(ZoomSetting setting) {
    if (setting == ZoomSetting::Percentage) {
        // Taken before zoom_ changes, because dotsPerMm() answers by the old setting until then.
        // The scale is rounded to a whole percent, so the page may change size slightly.
        percentage_ = zoomPercentage();
    }
    zoom_ = setting;
    updateScrollBars();
    viewport()->update();
}

void Viewer::setZoomPercentage(int percentage) {
    if (percentage < 1 || percentage > kMaxPercentage) {
        throw ReportError(QStringLiteral("zoom percentage %1 outside 1 to %2")
                              .arg(percentage)
                              .arg(kMaxPercentage)
                              .toStdString());
    }
    percentage_ = percentage;
    zoom_ = ZoomSetting::Percentage;
    updateScrollBars();
    viewport()->update();
}

void Viewer::print() {
    finishGeneration();
    if (document_.pages.empty()) {
        throw ReportError("O relatório não tem páginas para imprimir");
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document_.name);
    // The first page's layout sets up the printer before the dialog opens.
    printer.setPageLayout(PageRenderer::pageLayout(document_.pages.front()));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (r10::ui::execModal(dialog) != QDialog::Accepted) {
        return;
    }
    setStatus(tr("Imprimindo"));
    try {
        PrinterOutput::print(document_, printer);
    } catch (...) {
        // The status returns to the page count on failure too, so it does not stay at printing
        // while the error travels on.
        setStatus(pageCountText());
        throw;
    }
    setStatus(pageCountText());
}

const Document& Viewer::document() {
    finishGeneration();
    return document_;
}

// Guards the operations that would replace the run or enter it again. inHook_ is set only while
// generateNextPage() runs.
void Viewer::requireNotInHook(const char* what) const {
    if (inHook_) {
        std::string message = "cannot ";
        message.append(what).append(" while the report is generating a page");
        throw ReportError(message);
    }
}

void Viewer::setStatus(const QString& status) {
    if (status != status_) {
        status_ = status;
        emit statusChanged();
    }
}

QString Viewer::pageCountText() const {
    return pageCount() == 1 ? tr("1 página") : tr("%1 páginas").arg(pageCount());
}

QSizeF Viewer::pageSizeMm() const {
    if (current_ >= 0) {
        return document_.pages[static_cast<std::size_t>(current_)].sizeMm;
    }
    // Before the first page exists, the scale still needs a paper size: the report's own, or the
    // default one.
    return report_ != nullptr ? report_->page.paperMm : PageSetup().paperMm;
}

double Viewer::screenDotsPerMm() const {
    return logicalDpiX() / 25.4;
}

// Both fitting modes leave the margin on each side: a viewport 900 pixels wide shows a 210 mm page
// at (900 - 60) / 210 = 4 pixels per mm. The lower bound of 1 keeps the scale above zero when the
// viewport is smaller than its margins.
double Viewer::dotsPerMm() const {
    const QSizeF mm = pageSizeMm();
    const double width = std::max(viewport()->width() - 2 * kPageMargin, 1);
    const double height = std::max(viewport()->height() - 2 * kPageMargin, 1);
    switch (zoom_) {
        case ZoomSetting::PageWidth:
            return width / mm.width();
        case ZoomSetting::WholePage:
            return std::min(width / mm.width(), height / mm.height());
        case ZoomSetting::Percentage:
            break;
    }
    return percentage_ / 100.0 * screenDotsPerMm();
}

// The page in viewport coordinates: centred when it is smaller than the viewport, else scrolled.
QRect Viewer::pageRect() const {
    const QSizeF mm = pageSizeMm();
    const double scale = dotsPerMm();
    const QSize size(qRound(mm.width() * scale), qRound(mm.height() * scale));
    const auto place = [](int page, int view, int scrolled) {
        // In a view of 1000 pixels a page of 840 fits with its margins and starts at 80; one of
        // 1200 scrolled by 250 starts at 30 - 250 = -220. The test matches updateScrollBars(): a
        // page is centred exactly when its range is 0.
        return page + 2 * kPageMargin <= view ? (view - page) / 2 : kPageMargin - scrolled;
    };
    return {QPoint(place(size.width(), viewport()->width(), horizontalScrollBar()->value()),
                   place(size.height(), viewport()->height(), verticalScrollBar()->value())),
            size};
}

// Must run after any change of page, zoom, panels or viewport size, as the ranges are derived from
// all of them. A page 1188 pixels high makes 1248 of content, so a view of 800 gets a range of 0
// to 448. Without a page both ranges are 0.
void Viewer::updateScrollBars() {
    const QSizeF mm = pageSizeMm();
    const double scale = dotsPerMm();
    const QSize content = current_ < 0 ? QSize(0, 0)
                                       : QSize(qRound(mm.width() * scale) + 2 * kPageMargin,
                                               qRound(mm.height() * scale) + 2 * kPageMargin);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(content.width() - view.width(), 0));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setRange(0, std::max(content.height() - view.height(), 0));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(kLineStep);
}

void Viewer::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    if (current_ < 0) {
        return;
    }
    const QRect page = pageRect();
    painter.setPen(palette().color(QPalette::Shadow));
    painter.setBrush(palette().color(QPalette::Base));
    // Grown by one pixel to the top and left, the outline falls just outside the page on all four
    // sides and the page's own drawing does not cover it.
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
    // Moving the origin before setting the clip makes the clip relative to the page, and content
    // beyond the paper's edge is cut off.
    painter.translate(page.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), page.size()));
    PageRenderer::paint(painter, document_.pages[static_cast<std::size_t>(current_)], dotsPerMm());
    if (overlay_) {
        overlay_(painter, current_, dotsPerMm());
    }
}

void Viewer::setPageOverlay(PageOverlay overlay) {
    overlay_ = std::move(overlay);
    viewport()->update();
}

// The panels lie in the viewport's margin, where the scroll area does not place them, so they are
// placed by hand. The fitting zooms change with the viewport, and the ranges with them.
void Viewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layoutThumbnails();
    updateScrollBars();
}

void Viewer::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Nothing is drawn on thumbnails while the list is not visible, so those added before are
    // caught up here.
    drawVisibleThumbnails();
}

void Viewer::hideEvent(QHideEvent* event) {
    // A minimised window hides its widgets spontaneously; only a closing one stops the run.
    if (!event->spontaneous()) {
        stopGeneration();
    }
    QAbstractScrollArea::hideEvent(event);
}

void Viewer::scrollContentsBy(int, int) {
    // No pixels are moved: pageRect() reads the bars when the viewport is next painted.
    viewport()->update();
}

void Viewer::setThumbnailsVisible(bool visible) {
    thumbnails_->setVisible(visible);
    updatePanels();
}

// The panels take the left of the viewer, the outline outermost; hidden ones take no room.
void Viewer::updatePanels() {
    outline_->setVisible(outline_->hasEntries());
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false while
    // the window is not yet shown, and the panels would get no room.
    const int outlineWidth = outline_->isHidden() ? 0 : kOutlinePanelWidth;
    const int thumbnailsWidth = thumbnails_->isHidden() ? 0 : kThumbnailPanelWidth;
    setViewportMargins(outlineWidth + thumbnailsWidth, 0, 0, 0);
    layoutThumbnails();
    updateScrollBars();
    viewport()->update();
}

void Viewer::layoutThumbnails() {
    const QRect area = contentsRect();
    const int outlineWidth = outline_->isHidden() ? 0 : kOutlinePanelWidth;
    outline_->setGeometry(area.left(), area.top(), outlineWidth, area.height());
    thumbnails_->setGeometry(area.left() + outlineWidth, area.top(), kThumbnailPanelWidth, area.height());
    drawVisibleThumbnails();
}

void Viewer::addThumbnail(const Page& page) {
    // The first page sets the icon size for the whole list until it is cleared; all items share
    // one blank picture until they are drawn.
    if (thumbnails_->count() == 0) {
        const QSize size = thumbnailSize(page);
        thumbnails_->setIconSize(size);
        QPixmap blank(size);
        blank.fill(Qt::white);
        blankThumbnail_ = QIcon(blank);
    }
    // The list owns its items. A page is drawn on its thumbnail only when the thumbnail comes into view:
    // a report of thousands of pages would otherwise hold a picture of each before the window shows.
    new QListWidgetItem(blankThumbnail_, QString::number(thumbnails_->count() + 1), thumbnails_);
    drawVisibleThumbnails();
}

void Viewer::drawVisibleThumbnails() {
    const int count = thumbnails_->count();
    if (count == 0 || !thumbnails_->isVisible())
        return;
    const QRect visible = thumbnails_->viewport()->rect();
    const QRect first = thumbnails_->visualItemRect(thumbnails_->item(0));
    // The distance between the first two items, spacing included, serves for all rows as their
    // sizes are uniform. A single item has no neighbour, so its height is used; the minimum of 1
    // prevents a division by zero.
    const int pitch =
        std::max(1, count > 1 ? thumbnails_->visualItemRect(thumbnails_->item(1)).top() - first.top()
                              : first.height());
    // Starts near the first row in view instead of walking from the top: scrolled by 1600 with a
    // pitch of 160, it starts at 1600 / 160 - 1 = 9, one row early to allow for rounding and
    // spacing. The loop ends at the first row below the view.
    for (int row = std::clamp((visible.top() - first.top()) / pitch - 1, 0, count - 1); row < count; ++row) {
        QListWidgetItem* item = thumbnails_->item(row);
        const QRect rect = thumbnails_->visualItemRect(item);
        if (rect.top() > visible.bottom())
            break;
        if (!rect.intersects(visible) || item->data(kDrawnRole).toBool())
            continue;
        const Page& page = document_.pages[static_cast<std::size_t>(row)];
        // The resolution in dots per inch that makes the page about 100 pixels wide: for 210 mm,
        // 100 / 210 * 25.4 rounds to 12.
        const QImage image =
            FileOutput::renderPage(page, qRound(kThumbnailWidth / page.sizeMm.width() * 25.4));
        item->setIcon(QIcon(QPixmap::fromImage(image)));
        item->setData(kDrawnRole, true);
    }
}

}  // namespace r10::report
