// The page viewer of a preview window: one generated page at a time on a scroll box, page navigation, zoom,
// a status text, page thumbnails beside the page, the report's outline beside them (when it has one), and
// printing.
//
// Pages are generated from the event loop, one per turn, so the first page shows as soon as it exists and the
// window answers while the rest follow. Hiding the viewer (its window closing) stops the run; printing, the
// last page, a page not generated yet and the document let the run go on to what they need first. The hooks
// fire in the order of a run in one go. An error of the run is shown in the standard error box (the UI
// layer's guard) and stops the run; the pages generated so far stay.
#pragma once

#include <QAbstractScrollArea>
#include <QIcon>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "platform/report/layout/DisplayList.h"
#include "platform/report/layout/Generator.h"
#include "platform/report/template/Report.h"

class QListWidget;

namespace r10::report {

class OutlinePanel;

class Viewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    // Empty space around the page, in pixels.
    static constexpr int kPageMargin = 30;

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // The report whose pages generate() makes; not owned, it must outlive its runs. Attaching drops the pages
    // shown and stops any run. Throws ReportError while a hook of a run is running.
    void setReport(Report* report);
    Report* report() const { return report_; }
    // Shows `document`, generated before (a reopened archive), from its first page: any attached report is
    // detached and its run stopped, as setReport(nullptr) does. Throws ReportError while a hook of a run is
    // running.
    void setDocument(Document document);
    // How data texts format values, from the next run on.
    void setFormatConventions(FormatConventions conventions) { conventions_ = std::move(conventions); }

    // Starts a new run of the attached report: the pages shown are dropped and the new ones follow from the
    // event loop. Throws ReportError without a report or while a hook of a run is running.
    void generate();
    bool generating() const { return run_.has_value(); }
    // Stops the run in progress; the pages generated so far stay.
    void stopGeneration();
    // Runs the run in progress to its end, here and now.
    void finishGeneration();

    // Pages generated so far.
    int pageCount() const { return static_cast<int>(document_.pages.size()); }
    // A page generated so far, from 0; valid until the pages are dropped (pagesAdded with first 0).
    const Page& page(int index) const { return document_.pages.at(static_cast<std::size_t>(index)); }
    // The page shown, from 1; 0 while there is none.
    int absolutePageNo() const { return current_ + 1; }
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    // Shows page `number`, generating up to it first; a number outside the report shows the nearest page.
    void gotoPage(int number);
    // Shows page `number` scrolled so that `areaMm` (on the paper, in millimetres) is in view, at the zoom
    // shown; a page shown already keeps its scrolling when the area is in view.
    void showArea(int number, const QRectF& areaMm);
    // Shows page `number` as gotoPage() does, scrolled so that `topMm` from the top of the paper is at the
    // top of the view (as near as the scroll bar goes).
    void gotoPlace(int number, double topMm);

    ZoomSetting zoomSetting() const { return zoom_; }
    // The scale the page is shown at, in percent of its true size on the screen.
    int zoomPercentage() const;
    // Percentage freezes the scale shown now.
    void setZoomSetting(ZoomSetting setting);
    // Throws ReportError outside 1 to 1000.
    void setZoomPercentage(int percentage);

    // Lets the run finish, asks for the printer and the pages in the print dialog (through the UI layer's
    // modal service) and prints them under the document's name; nothing when the dialog is cancelled.
    // Throws ReportError when there is no page or the printer fails.
    void print();
    // The whole generated document, the run finished first (for saving it).
    const Document& document();

    QString status() const { return status_; }
    // The height of the scroll box's visible area.
    int clientHeight() const { return viewport()->height(); }

    void setThumbnailsVisible(bool visible);

    // Paints over the page shown, after its primitives, with the painter at the paper's top-left corner:
    // `overlay` gets the page's index (from 0) and the scale in pixels per millimetre. An empty function
    // paints nothing.
    using PageOverlay = std::function<void(QPainter& painter, int pageIndex, double dotsPerMm)>;
    void setPageOverlay(PageOverlay overlay);

signals:
    // A page was shown (also when a navigation shows the page already shown).
    void pageChanged();
    void statusChanged();
    // Pages from index `first` on are new; with `first` 0 the pages before are gone (a new run, another
    // report or document).
    void pagesAdded(int first);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void generateStep();
    void advance();
    void collectPages();
    void showPage(int index);
    void requireNotInHook(const char* what) const;
    void setStatus(const QString& status);
    QString pageCountText() const;
    QSizeF pageSizeMm() const;
    double dotsPerMm() const;
    double screenDotsPerMm() const;
    QRect pageRect() const;
    void updateScrollBars();
    void layoutThumbnails();
    void updatePanels();
    void collectOutline();
    void addThumbnail(const Page& page);
    void drawVisibleThumbnails();

    Report* report_ = nullptr;
    FormatConventions conventions_;
    std::unique_ptr<Generator> generator_;
    std::optional<Generation> run_;
    Document document_;
    int current_ = -1;
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percentage_ = 100;
    QString status_;
    QTimer timer_;
    QListWidget* thumbnails_;
    OutlinePanel* outline_;
    QIcon blankThumbnail_;
    PageOverlay overlay_;
    // A page is being generated: the run must not be replaced or dropped under the hooks.
    bool inHook_ = false;
    bool stopAfterHook_ = false;
};

}  // namespace r10::report
