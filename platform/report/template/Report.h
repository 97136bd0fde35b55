// A report template: page set-up, the master pipeline, the bands, the groups (outermost first) and the hook
// that fires once at the start of each run, before any band. The generator reads it; hooks may change its
// components.
#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/layout/DisplayList.h"
#include "platform/report/template/Band.h"
#include "platform/report/template/Group.h"
#include "platform/report/template/Pipeline.h"

namespace r10::report {

struct PageSetup {
    QSizeF paperMm{297.0, 210.0};
    QMarginsF marginsMm{6.35, 6.35, 6.35, 6.35};
    QString documentName = QStringLiteral("Report");
};

class Report {
public:
    explicit Report(QString name) : name_(std::move(name)) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }

    Band& addBand(BandKind kind, QString name, double heightMm) {
        return bands_.add(kind, std::move(name), heightMm);
    }
    Band* band(BandKind kind) const { return bands_.find(kind); }

    // Groups nest in the order they are added; the report owns them.
    Group& addGroup(QString name, QString breakField);
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    PageSetup page;
    Pipeline* masterPipeline = nullptr;  // not owned
    std::function<void()> beforePrint;
    int maxDetailRowsPerPage = 0;  // 0: as many as fit
    bool summaryOnNewPage = false;
    // The summary's entry in the outline; empty: none.
    QString summaryOutlineTitle;
    // What the report's files say they are; the report's hook may still change them.
    DocumentProperties properties;

private:
    QString name_;
    BandSet bands_;
    std::vector<std::unique_ptr<Group>> groups_;
};

}  // namespace r10::report
