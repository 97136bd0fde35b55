/*
 * Turns a result's field names into what the lookup dialogs list, show and hide. The functions
 * work on the names by position, compare them without regard to case and return a fresh record,
 * keeping no state between calls. Fields keep their result order in both field lists.
 */
#include "lookup/SearchColumns.h"

#include "lookup/LookupError.h"

namespace r10::lookup {
namespace {

constexpr int kStatusColumn = 10;  // the hidden status column, last of the grid
constexpr int kLastDataColumn = 9;

// Only `name` is folded, so `wanted` must already be in upper case or nothing matches.
bool sameName(const QString& name, const QString& wanted) {
    return name.toUpper() == wanted;
}

}  // namespace

MultiSelectionColumns multiSelectionColumns(const QStringList& fields, const QString& statusColumn,
                                            bool multipleSelection) {
    MultiSelectionColumns columns;
    int selField = -1;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // With SEL the first field fills column 0; without it the fields start at column 1. So
        // eleven fields fit in the first case and ten in the second.
        const int column = static_cast<int>(multipleSelection ? i : i + 1);
        if (column > kStatusColumn) {
            throw LookupError(
                QStringLiteral("A instrução tem %1 colunas; a grade mostra no máximo nove colunas de "
                               "dados além de SEL e da coluna de situação")
                    .arg(fields.size()));
        }
        if (!statusColumn.isEmpty() && sameName(fields[i], statusColumn))
            columns.statusField = static_cast<int>(i);
        if (multipleSelection && sameName(fields[i], QStringLiteral("SEL")))
            selField = static_cast<int>(i);
    }
    // Columns past the count of names less the status column hide: with the status column last, this
    // hides the data column bound to it.
    const qsizetype names = fields.size() - (columns.statusField >= 0 ? 1 : 0);
    // SEL counts here, so with multiple selection SEL and three data columns are enough to pass
    // the limit.
    columns.fitToContent = names > 3;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const qsizetype column = multipleSelection ? i : i + 1;
        columns.visible.push_back(column <= kLastDataColumn && i < names);
        if (i != columns.statusField && i != selField)
            columns.searchable.append(fields[i]);
    }
    return columns;
}

SingleSelectionFields singleSelectionFields(const QStringList& fields, int defaultField) {
    SingleSelectionFields list{fields, selectedEntry(defaultField, fields.size())};
    qsizetype rowid = -1;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (isHiddenColumn(fields[i]))
            rowid = i;
    }
    if (rowid < 0)
        return list;
    // Removing the name shifts the later entries: for ROWID, NOME, CIDADE and default 2, entry 1
    // becomes 0, still NOME.
    list.names.removeAt(rowid);
    if (list.selected == rowid)
        list.selected = -1;
    else if (list.selected > rowid)
        --list.selected;
    return list;
}

bool isHiddenColumn(const QString& name) {
    return sameName(name, QStringLiteral("ROWID"));
}

int selectedEntry(int position, qsizetype size) {
    return position >= 1 && position <= size ? position - 1 : -1;
}

}  // namespace r10::lookup
