#include "platform/report/viewer/OutlinePanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace r10::report {

namespace {

// The index of an item's entry.
constexpr int kEntryRole = Qt::UserRole;

}  // namespace

OutlinePanel::OutlinePanel(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("outline"));
    setColumnCount(1);
    header()->hide();
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(false);
    // A title too long for the panel keeps its start and its end: in a report of many sections the end is
    // often what tells two entries apart (the same chamber opened twice differs only by the time).
    setTextElideMode(Qt::ElideMiddle);
    setToolTip(tr("Índice do relatório"));
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
}

void OutlinePanel::showEntries(std::span<const OutlineEntry> entries) {
    for (std::size_t index = entries_.size(); index < entries.size(); ++index) {
        const OutlineEntry& entry = entries[index];
        // A level deeper than the entry before allows hangs under that entry.
        const std::size_t level =
            std::min(static_cast<std::size_t>(std::max(entry.level, 0)), lastAtLevel_.size());
        lastAtLevel_.resize(level);
        auto* item = level == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(lastAtLevel_.back());
        item->setText(0, entry.title);
        item->setToolTip(0, tr("%1 (página %2)").arg(entry.title).arg(entry.page + 1));
        item->setData(0, kEntryRole, static_cast<int>(index));
        item->setExpanded(true);
        lastAtLevel_.push_back(item);
        entries_.push_back(entry);
        items_.push_back(item);
    }
}

void OutlinePanel::clearEntries() {
    clear();
    entries_.clear();
    items_.clear();
    lastAtLevel_.clear();
}

void OutlinePanel::followPage(int page) {
    // Entries are in page order.
    const auto after =
        std::upper_bound(entries_.begin(), entries_.end(), page,
                         [](int shown, const OutlineEntry& entry) { return shown < entry.page; });
    if (after == entries_.begin()) {
        setCurrentItem(nullptr);
        return;
    }
    const auto marked = static_cast<std::size_t>(after - entries_.begin() - 1);
    const QTreeWidgetItem* current = currentItem();
    if (current != nullptr &&
        entries_.at(static_cast<std::size_t>(current->data(0, kEntryRole).toInt())).page ==
            entries_[marked].page) {
        return;
    }
    setCurrentItem(items_[marked]);
}

void OutlinePanel::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem() != nullptr) {
        choose(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void OutlinePanel::choose(const QTreeWidgetItem* item) {
    const OutlineEntry& entry = entries_.at(static_cast<std::size_t>(item->data(0, kEntryRole).toInt()));
    emit entryChosen(entry.page, entry.topMm);
}

}  // namespace r10::report
