// A child report printed inside the band that holds it: its own pipeline and bands (title, column header,
// detail, column footer, summary), one or more columns, and the band grows to hold it.
//
// Columns are given by their left positions (from the subreport's left edge); a column is as wide as its
// bands' components reach. Rows fill the first column from top to bottom, then the next (DownThenAcross), or
// fill a line of columns left to right and then the next line (AcrossThenDown). The column header prints at
// the top of every column.
//
// A subreport whose pipeline has no rows still prints its title and summary (firing their hooks, its sums
// printing zero, its data texts nothing) but neither column header nor footer; a hidden one prints nothing
// and fires nothing. Several subreports in one band print one below the other in the order of their tops:
// each keeps its design distance to the one above, however far that one grew. A subreport must sit directly
// in a band, not in a region.
#pragma once

#include <vector>

#include "platform/report/template/Band.h"
#include "platform/report/template/Component.h"
#include "platform/report/template/Pipeline.h"

namespace r10::report {

class SubReport : public Component {
public:
    enum class FillOrder { DownThenAcross, AcrossThenDown };

    using Component::Component;

    // Subreports are laid out by the generator; reaching this means the subreport was put in a region.
    void layout(const LayoutContext& context, BandPrimitives& out) override;

    // Adds the band of `kind`; a subreport has no page header or footer (ReportError).
    Band& addBand(BandKind kind, QString name, double heightMm);
    Band* band(BandKind kind) const { return bands_.find(kind); }

    // Throws ReportError naming the subreport when it has no column position or one that is not a finite
    // number: every row is placed at one of them.
    void checkColumns() const;

    Pipeline* pipeline = nullptr;  // not owned
    std::vector<double> columnLefts{0.0};
    FillOrder fillOrder = FillOrder::DownThenAcross;
    // Moves whole to the next page when the rest of the page cannot hold it and a fresh page can.
    bool keepTogether = false;

private:
    BandSet bands_;
};

}  // namespace r10::report
