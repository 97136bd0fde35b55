// The outline of a report beside its thumbnails: a tree of the document's entries, each under the last entry
// before it one level up. A click on an entry, or Enter on the current one, asks for the place it leads to.
#pragma once

#include <QTreeWidget>
#include <span>
#include <vector>

#include "platform/report/layout/DisplayList.h"

namespace r10::report {

class OutlinePanel : public QTreeWidget {
    Q_OBJECT

public:
    explicit OutlinePanel(QWidget* parent = nullptr);

    // Shows `entries`, the outline so far of the document shown: a run only adds entries, so those shown
    // already stay as they are (and stay expanded or collapsed as the reader left them).
    void showEntries(std::span<const OutlineEntry> entries);
    void clearEntries();
    // Marks the entry of the page shown (0-based): the last one that starts on it or before it. An entry the
    // reader moved to on that same page stays marked.
    void followPage(int page);
    bool hasEntries() const { return !entries_.empty(); }

signals:
    // `page` is 0-based, `topMm` from the top of the paper.
    void entryChosen(int page, double topMm);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(const QTreeWidgetItem* item);

    std::vector<OutlineEntry> entries_;
    std::vector<QTreeWidgetItem*> items_;  // by entry
    // The last item shown at each level, the parents of entries still to come.
    std::vector<QTreeWidgetItem*> lastAtLevel_;
};

}  // namespace r10::report
