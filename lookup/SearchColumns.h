// Which result columns the lookup dialogs offer in their field list and show in their grids. Plain
// rules over the result's field names, kept apart from the widgets that follow them.
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace r10::lookup {

// The multi-selection dialog's grid has a check column, nine data columns and a hidden status
// column, bound to the result's fields by position.
struct MultiSelectionColumns {
    QStringList searchable;     // the field list: every name less the status column and SEL
    std::vector<bool> visible;  // per result field: whether its grid column shows
    bool fitToContent = false;  // columns sized to their content (true) or stretched
    int statusField = -1;       // result field of the status column, -1 without one
};

// `multipleSelection`: the mode in which the first field is the check column SEL. Throws LookupError
// when the result has more fields than the grid has columns.
MultiSelectionColumns multiSelectionColumns(const QStringList& fields, const QString& statusColumn,
                                            bool multipleSelection);

// The single-selection dialog's field list: every name less a column named ROWID, and the entry
// that `defaultField` (1-based, counting the ROWID column) names; -1 when it names the ROWID column
// or no column at all.
struct SingleSelectionFields {
    QStringList names;
    int selected = -1;
    bool operator==(const SingleSelectionFields&) const = default;
};
SingleSelectionFields singleSelectionFields(const QStringList& fields, int defaultField);

// Whether the single-selection grid hides a column of this name.
bool isHiddenColumn(const QString& name);

// The entry that a 1-based position selects in a list of `size` entries; -1 outside the list.
int selectedEntry(int position, qsizetype size);

}  // namespace r10::lookup
