// Small pieces the report engine tests share: a detail pipeline linked to its master, and readers of the
// texts a generated document holds.
#pragma once

#include <gtest/gtest.h>
#include <QStringList>
#include <vector>

#include "platform/report/layout/DisplayList.h"
#include "platform/report/template/MemoryPipeline.h"

namespace r10::report::testing {

// Presents only the rows whose `link` field equals the master's current `link` value, as a master/detail link
// of client datasets does.
class LinkedPipeline : public MemoryPipeline {
public:
    LinkedPipeline(QString name, QStringList columns, std::vector<QVariantList> allRows,
                   const Pipeline& master, QString link)
        : MemoryPipeline(std::move(name), columns),
          master_(master),
          link_(std::move(link)),
          linkColumn_(static_cast<int>(columns.indexOf(link_))),
          allRows_(std::move(allRows)) {}

    void first() override {
        std::vector<QVariantList> linked;
        for (const QVariantList& row : allRows_) {
            if (row[linkColumn_] == master_.value(link_)) {
                linked.push_back(row);
            }
        }
        setRows(std::move(linked));
    }

private:
    const Pipeline& master_;
    QString link_;
    int linkColumn_;
    std::vector<QVariantList> allRows_;
};

inline QStringList textsOf(const Page& page) {
    QStringList texts;
    for (const Primitive& item : page.items) {
        if (const auto* run = std::get_if<TextRun>(&item)) {
            texts.append(run->text);
        }
    }
    return texts;
}

inline std::vector<QStringList> pageTexts(const Document& document) {
    std::vector<QStringList> pages;
    for (const Page& page : document.pages) {
        pages.push_back(textsOf(page));
    }
    return pages;
}

// The first run of `text` on `page`; the test fails when there is none.
inline TextRun runOf(const Page& page, const QString& text) {
    for (const Primitive& item : page.items) {
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text == text) {
            return *run;
        }
    }
    ADD_FAILURE() << "no text \"" << text.toStdString() << "\" on the page";
    return {};
}

}  // namespace r10::report::testing
