#include "platform/report/layout/Generator.h"

#include <algorithm>
#include <optional>

#include "platform/report/layout/BandLayouter.h"
#include "platform/report/layout/PageTask.h"
#include "platform/report/layout/Pager.h"
#include "platform/report/layout/Placer.h"
#include "platform/report/template/ReportError.h"
#include "platform/report/template/SubReport.h"

namespace r10::report {

// One run of one report: the pages so far, the groups open, and the pager through which bands are placed.
// The walk over the master is a task that stops as soon as a page is complete: between master rows, or inside
// a band whose content fills several pages, right after the page break; going on runs exactly the code a run
// in one go runs from that point.
class Generation::Run final : public Pager {
public:
    // Dereferences the master pipeline at once, so start() must have ruled out a null one.
    Run(Report& report, const TextMetrics& metrics, const ValueFormatter& formatter,
        const Generator::Clock& clock)
        : report_(report), layouter_(metrics, formatter), clock_(clock), master_(*report.masterPipeline) {
        document_.name = report.page.documentName;
    }

    void generateNextPage();
    bool finished() const { return stage_ == Stage::Done; }
    int completedPages() const;
    const Page& page(int index) const;
    const QString& documentName() const { return document_.name; }
    std::span<const OutlineEntry> outline() const;
    const DocumentProperties& properties() const { return document_.properties; }
    Document takeDocument();

    double bottom() const override { return bodyBottom_; }
    double freshTop() const override { return startingPage_ ? y : freshTop_; }
    bool breakPage() override;
    void put(const Primitive& item, QPointF offset) override {
        document_.pages.back().items.push_back(item, offset);
    }
    bool measuring() const override { return false; }
    void bandStarts(double top) override;
    // The page furniture placed while a page starts or ends never stops; the body stops once a page is
    // complete that was not when the run was last resumed.
    bool stopsAtPageEnds() const override { return !startingPage_ && completedPages() != pagesWhenResumed_; }
    void stoppedAt(std::coroutine_handle<> placement) override { stopped_ = placement; }

private:
    enum class Stage { Running, Done, Failed };

    PageTask<void> walk();
    void begin();
    PageTask<void> printRow();
    PageTask<void> end();
    void startPage();
    void finishPage();
    void placeBand(Band* band);
    PageTask<void> placeBody(Band* band);
    PageTask<void> placeEntry(Band* band, int level, std::span<const Component* const> titleParts,
                              const QString& title);
    int outlineLevel(std::size_t groupLevel) const;
    PageTask<void> openGroup(std::size_t level);
    PageTask<void> closeGroupsFrom(std::size_t level);
    PageTask<void> printDetail();
    bool groupBreaksAt(std::size_t level) const;

    Report& report_;
    BandLayouter layouter_;
    const Generator::Clock& clock_;
    Pipeline& master_;
    Document document_;
    // The entry of the band being placed, until the placer says where the band starts.
    std::optional<OutlineEntry> pendingEntry_;
    Stage stage_ = Stage::Running;
    std::vector<DBCalc*> masterSums_;
    std::vector<QVariant> groupKeys_;
    std::size_t openGroups_ = 0;
    double bodyBottom_ = 0.0;
    double footerTop_ = 0.0;
    double freshTop_ = 0.0;
    bool startingPage_ = false;
    bool bodyPlaced_ = false;
    bool anyRow_ = false;
    int detailsOnPage_ = 0;
    int pagesWhenResumed_ = 0;
    // Where the walk stopped, inside its innermost placement; empty before the start and after the end.
    std::coroutine_handle<> stopped_;
    // Last: its frames hold placements of this run's bands and go first.
    std::optional<PageTask<void>> walk_;
};

namespace {

// A micrometre, as the placer compares positions.
constexpr double kFreshTopTolerance = 0.001;

double heightOf(const Band* band) {
    return band == nullptr ? 0.0 : band->height;
}

constexpr BandKind allBandKinds[] = {BandKind::PageHeader, BandKind::Title,        BandKind::ColumnHeader,
                                     BandKind::Detail,     BandKind::ColumnFooter, BandKind::Summary,
                                     BandKind::PageFooter};

// The subreports of `band` and of their own bands, at any depth, hidden ones included (a hook may show them).
void checkSubReportsOf(const Band* band) {
    if (band == nullptr) {
        return;
    }
    for (const auto& component : band->components()) {
        if (const auto* subReport = dynamic_cast<const SubReport*>(component.get())) {
            subReport->checkColumns();
            for (BandKind kind : allBandKinds) {
                checkSubReportsOf(subReport->band(kind));
            }
        }
    }
}

// What can be known of the template before the run fires a hook: a run that cannot place its rows stops
// before it starts.
void checkTemplate(const Report& report) {
    for (BandKind kind : allBandKinds) {
        checkSubReportsOf(report.band(kind));
    }
    for (const auto& group : report.groups()) {
        checkSubReportsOf(group->header());
        checkSubReportsOf(group->footer());
    }
}

}  // namespace

void Generation::Run::generateNextPage() {
    if (stage_ == Stage::Done || stage_ == Stage::Failed) {
        throw ReportError(QStringLiteral("the run of %1 has %2")
                              .arg(document_.name,
                                   stage_ == Stage::Done ? QStringLiteral("ended") : QStringLiteral("failed"))
                              .toStdString());
    }
    // The walk stops only once a page is complete that was not when it was resumed (stopsAtPageEnds), or
    // ends.
    pagesWhenResumed_ = completedPages();
    try {
        if (!walk_) {
            walk_.emplace(walk());
            walk_->start();
        } else {
            std::exchange(stopped_, {}).resume();
        }
        if (walk_->done()) {
            walk_->result();
            stage_ = Stage::Done;
        }
    } catch (...) {
        stage_ = Stage::Failed;
        throw;
    }
}

int Generation::Run::completedPages() const {
    const int pages = static_cast<int>(document_.pages.size());
    // The last page is still being filled until the run is done: with three pages begun, two are
    // complete. The lower limit covers a run that has no page yet.
    return stage_ == Stage::Done ? pages : std::max(pages - 1, 0);
}

const Page& Generation::Run::page(int index) const {
    if (index < 0 || index >= completedPages()) {
        throw ReportError(
            QStringLiteral("page %1 of %2 is not complete").arg(index + 1).arg(document_.name).toStdString());
    }
    return document_.pages[static_cast<std::size_t>(index)];
}

std::span<const OutlineEntry> Generation::Run::outline() const {
    const auto complete =
        std::find_if(document_.outline.begin(), document_.outline.end(),
                     [pages = completedPages()](const OutlineEntry& entry) { return entry.page >= pages; });
    return {document_.outline.begin(), complete};
}

Document Generation::Run::takeDocument() {
    if (stage_ != Stage::Done) {
        throw ReportError(QStringLiteral("the run of %1 has not ended").arg(document_.name).toStdString());
    }
    return std::move(document_);
}

PageTask<void> Generation::Run::walk() {
    begin();
    while (!master_.eof()) {
        co_await printRow();
        master_.next();
        co_await PageEnd{*this};
    }
    co_await end();
}

void Generation::Run::begin() {
    for (BandKind kind : {BandKind::Title, BandKind::ColumnHeader, BandKind::Detail, BandKind::ColumnFooter,
                          BandKind::Summary}) {
        const std::vector<DBCalc*> sums = BandLayouter::sumsOf(report_.band(kind));
        masterSums_.insert(masterSums_.end(), sums.begin(), sums.end());
    }
    for (const auto& group : report_.groups()) {
        for (const Band* band : {group->header(), group->footer()}) {
            const std::vector<DBCalc*> sums = BandLayouter::sumsOf(band);
            masterSums_.insert(masterSums_.end(), sums.begin(), sums.end());
        }
    }
    for (DBCalc* sum : masterSums_) {
        sum->reset();
    }
    groupKeys_.assign(report_.groups().size(), QVariant());

    if (report_.beforePrint) {
        report_.beforePrint();
    }
    document_.properties = report_.properties;
    master_.first();
    startPage();
}

PageTask<void> Generation::Run::printRow() {
    std::size_t level = 0;
    while (anyRow_ && level < groupKeys_.size() && !groupBreaksAt(level)) {
        ++level;
    }
    if (anyRow_ && level < groupKeys_.size()) {
        // The footers print while the master is still on the group's last row.
        master_.prior();
        co_await closeGroupsFrom(level);
        master_.next();
    }
    for (; level < groupKeys_.size(); ++level) {
        co_await openGroup(level);
    }
    co_await printDetail();
    anyRow_ = true;
}

PageTask<void> Generation::Run::end() {
    if (anyRow_) {
        master_.prior();
        co_await closeGroupsFrom(0);
    }
    if (Band* summary = report_.band(BandKind::Summary)) {
        if (report_.summaryOnNewPage && bodyPlaced_) {
            breakPage();
        }
        if (report_.summaryOutlineTitle.isEmpty()) {
            co_await placeBody(summary);
        } else {
            co_await placeEntry(summary, 0, {}, report_.summaryOutlineTitle);
        }
    }
    finishPage();
    document_.properties = report_.properties;
}

bool Generation::Run::groupBreaksAt(std::size_t level) const {
    return master_.value(report_.groups()[level]->breakField()) != groupKeys_[level];
}

PageTask<void> Generation::Run::openGroup(std::size_t level) {
    const Group& group = *report_.groups()[level];
    if (group.startOnNewPage && bodyPlaced_) {
        breakPage();
    }
    groupKeys_[level] = master_.value(group.breakField());
    const bool opensPage = y <= freshTop_ + kFreshTopTolerance;
    if (group.outlineTitle.empty() || group.header() == nullptr) {
        co_await placeBody(group.header());
    } else {
        co_await placeEntry(group.header(), outlineLevel(level), group.outlineTitle, QString());
    }
    openGroups_ = level + 1;
    // Every further page of the group begins with this header again, so below a header that opens the page
    // a fresh page has no more room than this one: content judged against the page top would move on and
    // leave the header alone here.
    if (opensPage && group.reprintHeaderOnNewPage) {
        freshTop_ = y;
    }
}

PageTask<void> Generation::Run::closeGroupsFrom(std::size_t level) {
    // A group stays open while its footer prints, so a footer pushed to a new page gets its header above it.
    while (openGroups_ > level) {
        co_await placeBody(report_.groups()[openGroups_ - 1]->footer());
        --openGroups_;
    }
}

PageTask<void> Generation::Run::printDetail() {
    Band* detail = report_.band(BandKind::Detail);
    if (report_.maxDetailRowsPerPage > 0 && detailsOnPage_ >= report_.maxDetailRowsPerPage) {
        breakPage();
    }
    co_await placeBody(detail);
    if (detail != nullptr) {
        ++detailsOnPage_;
    }
    for (DBCalc* sum : masterSums_) {
        sum->accumulate();
    }
}

void Generation::Run::placeBand(Band* band) {
    if (band == nullptr) {
        return;
    }
    // The laid band stays local because placing it can call this method again, through
    // breakPage(), for the footers and headers between two pages.
    const LaidBand laid = layouter_.layout(*band);
    Placer(*this).place(laid, report_.page.marginsMm.left());
}

PageTask<void> Generation::Run::placeBody(Band* band) {
    if (band != nullptr) {
        const LaidBand laid = layouter_.layout(*band);
        Placer placer(*this);
        co_await placer.placing(laid, report_.page.marginsMm.left());
        bodyPlaced_ = true;
    }
}

int Generation::Run::outlineLevel(std::size_t groupLevel) const {
    const auto& groups = report_.groups();
    return static_cast<int>(std::count_if(groups.begin(),
                                          groups.begin() + static_cast<std::ptrdiff_t>(groupLevel),
                                          [](const auto& outer) { return !outer->outlineTitle.empty(); }));
}

// The title is `title`, or what `titleParts` print when it is empty.
PageTask<void> Generation::Run::placeEntry(Band* band, int level,
                                           std::span<const Component* const> titleParts,
                                           const QString& title) {
    const LaidBand laid = layouter_.layout(*band, titleParts);
    pendingEntry_ = OutlineEntry{title.isEmpty() ? laid.title : title, level, 0, 0.0};
    Placer placer(*this);
    co_await placer.placing(laid, report_.page.marginsMm.left());
    bodyPlaced_ = true;
}

void Generation::Run::bandStarts(double top) {
    // The page header and the footer that a page break for the band places come before the band itself.
    if (pendingEntry_ && !startingPage_) {
        pendingEntry_->page = static_cast<int>(document_.pages.size()) - 1;
        pendingEntry_->topMm = top;
        document_.outline.push_back(std::move(*pendingEntry_));
        pendingEntry_.reset();
    }
}

void Generation::Run::startPage() {
    const PageSetup& setup = report_.page;
    document_.pages.push_back(Page{setup.paperMm, {}});
    // The page number and time must be in place before the first header is laid out.
    layouter_.setPage(static_cast<int>(document_.pages.size()), clock_());
    // The footers get fixed places at the foot of the page. With paper 297 high, a bottom margin
    // of 10, a page footer of 15 and a column footer of 8, the page footer starts at 272 and the
    // body ends at 264.
    footerTop_ =
        setup.paperMm.height() - setup.marginsMm.bottom() - heightOf(report_.band(BandKind::PageFooter));
    bodyBottom_ = footerTop_ - heightOf(report_.band(BandKind::ColumnFooter));
    y = setup.marginsMm.top();

    startingPage_ = true;
    placeBand(report_.band(BandKind::PageHeader));
    if (document_.pages.size() == 1) {
        placeBand(report_.band(BandKind::Title));
    }
    placeBand(report_.band(BandKind::ColumnHeader));
    // Only groups already open are reprinted, outermost first, so their headers keep the nesting
    // order.
    for (std::size_t level = 0; level < openGroups_; ++level) {
        const Group& group = *report_.groups()[level];
        if (group.reprintHeaderOnNewPage) {
            placeBand(group.header());
        }
    }
    startingPage_ = false;
    freshTop_ = y;
    bodyPlaced_ = false;
    detailsOnPage_ = 0;
}

void Generation::Run::finishPage() {
    startingPage_ = true;
    y = bodyBottom_;
    placeBand(report_.band(BandKind::ColumnFooter));
    y = footerTop_;
    placeBand(report_.band(BandKind::PageFooter));
    startingPage_ = false;
    // A long report holds every page: a complete one keeps no room for more.
    document_.pages.back().items.squeeze();
}

bool Generation::Run::breakPage() {
    // The footers must be laid out before startPage() changes the page number and the page that
    // put() writes to.
    finishPage();
    startPage();
    return true;
}

Generator::Generator(FormatConventions conventions, Clock clock)
    : formatter_(std::move(conventions)), clock_(std::move(clock)) {}

Document Generator::generate(Report& report) {
    Generation run = start(report);
    while (!run.finished()) {
        run.generateNextPage();
    }
    return run.takeDocument();
}

Generation Generator::start(Report& report) {
    if (report.masterPipeline == nullptr) {
        throw ReportError(
            QStringLiteral("report %1 has no master pipeline").arg(report.name()).toStdString());
    }
    // The run keeps references to this generator's metrics, formatter and clock, and is built only
    // after the template has passed.
    checkTemplate(report);
    return Generation(std::make_unique<Generation::Run>(report, metrics_, formatter_, clock_));
}

// The constructor, moves and destructor are defined here because deleting the run needs its
// complete type, which the header only declares.
Generation::Generation(std::unique_ptr<Run> run) : run_(std::move(run)) {}
Generation::Generation(Generation&&) noexcept = default;
Generation& Generation::operator=(Generation&&) noexcept = default;
Generation::~Generation() = default;

void Generation::generateNextPage() {
    run_->generateNextPage();
}

bool Generation::finished() const {
    return run_->finished();
}

int Generation::completedPages() const {
    return run_->completedPages();
}

const Page& Generation::page(int index) const {
    return run_->page(index);
}

const QString& Generation::documentName() const {
    return run_->documentName();
}

std::span<const OutlineEntry> Generation::outline() const {
    return run_->outline();
}

const DocumentProperties& Generation::properties() const {
    return run_->properties();
}

Document Generation::takeDocument() {
    return run_->takeDocument();
}

}  // namespace r10::report
