#include "platform/report/layout/BandLayouter.h"

#include <algorithm>

#include "platform/report/template/Region.h"
#include "platform/report/template/ReportError.h"

namespace r10::report {

namespace {

// Regions are searched by recursion at the point where they stand, so the result keeps component
// order.
void collectSums(const std::vector<std::unique_ptr<Component>>& components, std::vector<DBCalc*>& sums) {
    for (const auto& component : components) {
        if (auto* sum = dynamic_cast<DBCalc*>(component.get())) {
            sums.push_back(sum);
        } else if (auto* region = dynamic_cast<Region*>(component.get())) {
            collectSums(region->children(), sums);
        }
    }
}

// The texts of the lines among `primitives` from `first` on, a component's lines when it has just laid out.
void collectTexts(const std::vector<Primitive>& primitives, std::size_t first, QStringList& texts) {
    for (std::size_t i = first; i < primitives.size(); ++i) {
        if (const auto* run = std::get_if<TextRun>(&primitives[i]); run && !run->text.isEmpty()) {
            texts.push_back(run->text);
        }
    }
}

std::optional<LaidBand> layoutIfPresent(BandLayouter& layouter, Band* band) {
    if (band == nullptr) {
        return std::nullopt;
    }
    return layouter.layout(*band);
}

}  // namespace

BandLayouter::BandLayouter(const TextMetrics& metrics, const ValueFormatter& formatter)
    : context_{metrics, formatter, 1, QDateTime()} {}

void BandLayouter::setPage(int pageNumber, const QDateTime& now) {
    context_.pageNumber = pageNumber;
    context_.now = now;
}

std::vector<DBCalc*> BandLayouter::sumsOf(const Band* band) {
    std::vector<DBCalc*> sums;
    if (band != nullptr) {
        collectSums(band->components(), sums);
    }
    return sums;
}

LaidBand BandLayouter::layout(Band& band, std::span<const Component* const> titleParts) {
    if (band.beforePrint) {
        band.beforePrint();
    }
    LaidBand laid;
    laid.designHeight = band.height;
    std::vector<QStringList> partTexts(titleParts.size());
    for (const auto& component : band.components()) {
        if (auto* subReport = dynamic_cast<SubReport*>(component.get())) {
            if (auto sub = layoutSubReport(*subReport)) {
                laid.subReports.push_back(std::move(*sub));
            }
        } else {
            const std::size_t before = laid.primitives.fixed.size();
            component->layout(context_, laid.primitives);
            const auto part = std::find(titleParts.begin(), titleParts.end(), component.get());
            if (part != titleParts.end()) {
                collectTexts(laid.primitives.fixed, before,
                             partTexts[static_cast<std::size_t>(part - titleParts.begin())]);
            }
        }
    }
    QStringList title;
    for (const QStringList& texts : partTexts) {
        title += texts;
    }
    laid.title = title.join(QLatin1Char(' '));
    std::stable_sort(
        laid.subReports.begin(), laid.subReports.end(),
        [](const LaidSubReport& a, const LaidSubReport& b) { return a.design.top() < b.design.top(); });
    return laid;
}

std::optional<LaidSubReport> BandLayouter::layoutSubReport(SubReport& subReport) {
    if (!subReport.visible) {
        return std::nullopt;
    }
    Pipeline* pipeline = subReport.pipeline;
    if (pipeline == nullptr) {
        throw ReportError(QStringLiteral("subreport %1 has no pipeline").arg(subReport.name()).toStdString());
    }
    Band* detail = subReport.band(BandKind::Detail);
    if (detail == nullptr) {
        throw ReportError(
            QStringLiteral("subreport %1 has no detail band").arg(subReport.name()).toStdString());
    }
    // Checked when the run starts too; a hook may have changed the columns since.
    subReport.checkColumns();
    pipeline->first();

    std::vector<DBCalc*> sums;
    for (BandKind kind : {BandKind::Title, BandKind::ColumnHeader, BandKind::Detail, BandKind::ColumnFooter,
                          BandKind::Summary}) {
        const std::vector<DBCalc*> found = sumsOf(subReport.band(kind));
        sums.insert(sums.end(), found.begin(), found.end());
    }
    for (DBCalc* sum : sums) {
        sum->reset();
    }

    LaidSubReport laid;
    laid.design = subReport.geometry;
    laid.keepTogether = subReport.keepTogether;
    laid.columnLefts = subReport.columnLefts;
    laid.fillOrder = subReport.fillOrder;
    // Title and summary print (and their hooks fire) even without rows: a table with nothing to list still
    // shows its heading and its total of zero. The column bands frame rows, so they go with them.
    laid.title = layoutIfPresent(*this, subReport.band(BandKind::Title));
    if (!pipeline->eof()) {
        laid.columnHeader = layoutIfPresent(*this, subReport.band(BandKind::ColumnHeader));
        for (; !pipeline->eof(); pipeline->next()) {
            laid.rows.push_back(layout(*detail));
            for (DBCalc* sum : sums) {
                sum->accumulate();
            }
        }
        // The footer and summary print while the pipeline is still on the last row.
        pipeline->prior();
        laid.columnFooter = layoutIfPresent(*this, subReport.band(BandKind::ColumnFooter));
    }
    laid.summary = layoutIfPresent(*this, subReport.band(BandKind::Summary));
    return laid;
}

}  // namespace r10::report
