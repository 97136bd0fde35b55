// The single-selection lookup dialog on the hand-made plant database: the ROWID rules, the search,
// ordering by a column title, and what Open gives back.
#include <gtest/gtest.h>

#include <set>

#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "lookup/C_PesquisaGlobal7.h"
#include "plantdb/DatabaseError.h"
#include "platform/data/DataError.h"
#include "platform/data/Query.h"
#include "platform/ui/RecordingDialogs.h"
#include "tests/lookup/LookupDatabase.h"

namespace r10::lookup {
namespace {

using test::answer;

// The type-P destinations in priority order UE, CHN, MI, RUS (RUS inactive), with a ROWID column.
const QString kDestinations = QStringLiteral(
    "select d.id_destino_abate \"ROWID\", d.sigla \"Destino\", d.descricao \"Descrição\", d.ativo "
    "from quira_pec.destino_abate d where d.tipo_destino = 'P' order by d.prioridade");

// Each test queues a script in boxes before it calls Open; the script drives the dialog while Open
// is waiting, and the value Open returns is checked afterwards. Script before Open is therefore
// the order to keep in a new test.
class PesquisaGlobal7Test : public test::LookupDialogTest<TF_PesquisaGlobal7> {
protected:
    QTableView* grid() { return control<QTableView>("DBGrid1"); }
    // Reads the Destino texts in the order the grid shows them. Column 1 is used because the model
    // keeps ROWID as its column 0 even though the grid hides it.
    QStringList codes() {
        QStringList texts;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            texts.append(grid()->model()->index(row, 1).data().toString());
        return texts;
    }
    // Gives the statement as it stands at the moment of the call, taken from the dialog's child
    // object named "query", so a script can check the search and order lines after each step.
    QString statementText() { return dialog.findChild<data::Query*>(QStringLiteral("query"))->text(); }
};

// The numbers passed to Open count from 1 and include ROWID: result field 1 is ROWID and search
// field 2 is Destino. The combo box starts at Destino all the same, as its index 0, because ROWID
// is not among its entries.
TEST_F(PesquisaGlobal7Test, RowidIsHiddenAndNotOfferedButCountsInThePositions) {
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa "));
            EXPECT_TRUE(grid()->isColumnHidden(0));
            EXPECT_FALSE(grid()->isColumnHidden(1));
            auto* fields = control<QComboBox>("ComboBox1");
            // Four columns less ROWID leave Destino, Descrição and ATIVO.
            EXPECT_EQ(fields->count(), 3);
            EXPECT_EQ(fields->itemText(0), QStringLiteral("Destino"));
            EXPECT_EQ(fields->currentText(), QStringLiteral("Destino"));
            EXPECT_EQ(control<QComboBox>("ComboBox2")->currentText(), QStringLiteral("="));
            EXPECT_EQ(codes(), (QStringList{"UE", "CHN", "MI", "RUS"}));
            // Grid row 1 is CHN in the priority order; its hidden ROWID is the 2 that Open returns
            // below. The fourth argument of Open, 4, is what puts "=" in ComboBox2.
            grid()->setCurrentIndex(grid()->model()->index(1, 1));
            control<QToolButton>("B_OK")->click();
        });
    });
    EXPECT_EQ(dialog.Open(kDestinations, 1, 2, 4, pgStyle::pgWordSearch, QString()), QVariant(2));
}

// As in the multi-selection grid, the current row is highlighted as a whole, not one cell of it.
TEST_F(PesquisaGlobal7Test, GridSelectsWholeRows) {
    // Both lists are filled inside the script but declared out here, so that they can be compared
    // once the dialog has closed.
    QModelIndexList onShow;
    QModelIndexList afterClick;
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            onShow = grid()->selectionModel()->selectedIndexes();
            const QModelIndex cell = grid()->model()->index(2, 2);
            // The click goes to the viewport because an item view takes its mouse events there,
            // and visualRect gives the cell's place in viewport coordinates.
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
            afterClick = grid()->selectionModel()->selectedIndexes();
        });
    });
    dialog.Open(kDestinations, 2, 2, 3, pgStyle::pgWordSearch, QString());
    // Reduces a selection to its distinct row numbers. Four cells that give the set {0} are then
    // one whole row and not four cells scattered over several rows.
    const auto rowsOf = [](const QModelIndexList& cells) {
        std::set<int> rows;
        for (const QModelIndex& cell : cells)
            rows.insert(cell.row());
        return rows;
    };
    // ROWID, Destino, Descrição, ATIVO: every column of the row, the hidden ROWID included.
    EXPECT_EQ(onShow.size(), 4);
    // Row 0 is already selected when the dialog opens, before any click.
    EXPECT_EQ(rowsOf(onShow), std::set<int>{0});
    EXPECT_EQ(afterClick.size(), 4);
    // Clicking one cell of row 2 moves the whole selection there; row 0 does not stay selected
    // beside it.
    EXPECT_EQ(rowsOf(afterClick), std::set<int>{2});
}

// The window keeps its designed 506 pixels; the case options' column takes what the search fields leave.
TEST_F(PesquisaGlobal7Test, EveryCaptionFitsTheWindow) {
    // The captions are measured while the dialog is open, so the check covers the layout it really
    // has at that width.
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(d.width(), 506);
            expectCaptionsFit();
        });
    });
    dialog.Open(kDestinations, 2, 2, 3, pgStyle::pgWordSearch, QString());
}

// Compares each menu with the dialog's own font, since a menu that kept the application's font
// would look different from the window it opens over.
TEST_F(PesquisaGlobal7Test, ContextMenusDrawInTheWindowsFont) {
    for (const char* name : {"PopupMenu1", "PopupMenu2"}) {
        EXPECT_EQ(control<QMenu>(name)->font(), dialog.font()) << name;
        // QFontInfo reports the family actually used for drawing, while QFont holds only the one
        // asked for. A missing font replaced by another would pass the comparison above but fail
        // here.
        EXPECT_EQ(QFontInfo(control<QMenu>(name)->font()).family(), QStringLiteral("Liberation Sans"))
            << name;
    }
}

// The menus name their keys as the system's menus do: "Enter", not Qt's "Return".
TEST_F(PesquisaGlobal7Test, ContextMenusNameTheirKeys) {
    // Flattens a menu to one text for each entry: the caption with its & mnemonic, a space and the
    // shortcut. A separator becomes "-", so its place in the menu is checked too.
    const auto entries = [&](const char* name) {
        QStringList texts;
        for (const QAction* action : control<QMenu>(name)->actions()) {
            texts.append(action->isSeparator() ? QStringLiteral("-")
                                               : action->text() + QLatin1Char(' ') +
                                                     action->shortcut().toString(QKeySequence::NativeText));
        }
        return texts;
    };
    EXPECT_EQ(entries("PopupMenu1"), (QStringList{"&Localizar F3", "-", "OK Enter", "Cancela Esc"}));
    EXPECT_EQ(entries("PopupMenu2"), QStringList{"Localizar Enter"});
}

// Every column is as wide as its texts, after the opening and after every search.
TEST_F(PesquisaGlobal7Test, ColumnsAreAsWideAsTheirTexts) {
    // Starts at column 1, since the hidden ROWID column has no width worth checking. The column
    // number is added to the failure message.
    const auto expectWideEnough = [&] {
        // The view is held as QAbstractItemView because sizeHintForColumn is public there but
        // protected in QTableView.
        const QAbstractItemView* view = grid();
        for (int column = 1; column < grid()->model()->columnCount(); ++column)
            EXPECT_GE(grid()->columnWidth(column), view->sizeHintForColumn(column)) << column;
    };
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            expectWideEnough();
            // Two rows match, so the dialog does not confirm by itself and the widths can be
            // measured again on the new result.
            search(QStringLiteral("u"));  // UE and RUS: stays open
            expectWideEnough();
        });
    });
    dialog.Open(kDestinations, 2, 3, 3, pgStyle::pgWordSearch, QString());
}

// Search field 1 is ROWID, which the combo box does not offer, so no entry is selected. The dialog
// still opens; the search then reports one error, leaves the grid empty and keeps the window open,
// and Open gives back an invalid value.
TEST_F(PesquisaGlobal7Test, DefaultFieldOnTheRowidLeavesNoColumnAndTheSearchFails) {
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), -1);
            search(QStringLiteral("UE"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(grid()->model()->rowCount(), 0);
        });
    });
    EXPECT_FALSE(dialog.Open(kDestinations, 2, 1, 3, pgStyle::pgWordSearch, QString()).isValid());
    // ASSERT and not EXPECT, because the next line reads the first message and must not run on an
    // empty list.
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].kind, ui::MessageKind::Error);
}

// A search that leaves exactly one row closes the dialog as if that row had been picked; the
// script never presses B_OK. With upper case on both sides, "união" finds União, and result field
// 2 of that row is "UE".
TEST_F(PesquisaGlobal7Test, SearchFindingOneRowConfirmsWithThatRowsValue) {
    control<QRadioButton>("RadioMaiuscula")->setChecked(true);
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            // In the word-search style the cursor waits in the search box when the dialog opens.
            EXPECT_EQ(d.focusWidget(), control<QLineEdit>("Word_Search"));
            search(QStringLiteral("união"));
        });
    });
    EXPECT_EQ(dialog.Open(kDestinations, 2, 3, 3, pgStyle::pgWordSearch, QString()),
              QVariant(QStringLiteral("UE")));
}

// Both ways out run on the same dialog object, so this also covers opening it a second time after
// a cancel.
TEST_F(PesquisaGlobal7Test, CancelAndTheCloseBoxGiveNull) {
    boxes.script([&](QDialog& d) { return answer(d, [&] { control<QToolButton>("B_Cancela")->click(); }); });
    EXPECT_TRUE(dialog.Open(kDestinations, 2, 2, 3, pgStyle::pgWordSearch, QString()).isNull());
    boxes.script([&](QDialog& d) { return answer(d, [&] { d.close(); }); });
    EXPECT_TRUE(dialog.Open(kDestinations, 2, 2, 3, pgStyle::pgWordSearch, QString()).isNull());
}

// The search line and the order line are replaced separately. Ordering by a title must not lose
// the search, and a new search must not lose the order chosen by title.
TEST_F(PesquisaGlobal7Test, TitleClickKeepsTheSearchAndASecondSearchKeepsTheOrder) {
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            search(QStringLiteral("u"));  // UE and RUS: stays open
            EXPECT_EQ(codes(), (QStringList{"UE", "RUS"}));
            // Title sections count the hidden ROWID as 0, so section 1 is Destino. The combo box
            // below does not count it, so Descrição is index 1 there but section 2 in the header.
            emit grid()->horizontalHeader()->sectionClicked(1);
            EXPECT_EQ(codes(), (QStringList{"RUS", "UE"}));
            control<QComboBox>("ComboBox1")->setCurrentIndex(1);  // Descrição
            search(QStringLiteral("a"));                          // União, CHINA, MERCADO, RUSSIA: all four
            // The second search brings back all four rows, still ordered by Destino and not in the
            // statement's priority order UE, CHN, MI, RUS.
            EXPECT_EQ(codes(), (QStringList{"CHN", "MI", "RUS", "UE"}));
            // One condition only: the second search took the place of the first instead of being
            // added to it.
            EXPECT_EQ(statementText().count(QStringLiteral("LIKE :P1")), 1);
            emit grid()->horizontalHeader()->sectionClicked(2);
            // Ordering by Descrição gives the same sequence as ordering by Destino on this data,
            // so the rows alone prove nothing here. The two checks of the statement text show that
            // the order line did change.
            EXPECT_EQ(codes(), (QStringList{"CHN", "MI", "RUS", "UE"}));
            EXPECT_TRUE(statementText().contains(QStringLiteral("WHERE UPPER(\"Descrição\") LIKE :P1")));
            EXPECT_TRUE(statementText().endsWith(QStringLiteral("ORDER BY \"Descrição\"")));
            EXPECT_TRUE(boxes.messages().empty());
        });
    });
    dialog.Open(kDestinations, 2, 2, 3, pgStyle::pgWordSearch, QString());
}

// The order field is given with blanks around it and still names the column. The rows come in the
// order of Descrição from the start, in place of the statement's own order by priority.
TEST_F(PesquisaGlobal7Test, OrderFieldOrdersTheRowsAtFirst) {
    QStringList ordered;
    boxes.script([&](QDialog& d) { return answer(d, [&] { ordered = codes(); }); });
    dialog.Open(kDestinations, 2, 2, 3, pgStyle::pgWordSearch, QStringLiteral(" Descrição "));
    EXPECT_EQ(ordered, (QStringList{"CHN", "MI", "RUS", "UE"}));
}

// The pgSingle style takes the search away: panel and button are hidden and the find action is
// disabled, so its shortcut does nothing either. Focus goes to the grid instead. Ordering by title
// and picking by double click still work.
TEST_F(PesquisaGlobal7Test, SingleStyleOnlyBrowsesOrdersAndPicks) {
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_FALSE(control<QWidget>("Panel1")->isVisible());
            EXPECT_FALSE(control<QToolButton>("B_Localiza")->isVisible());
            EXPECT_FALSE(control<QAction>("findEntry")->isEnabled());
            EXPECT_EQ(d.focusWidget(), grid());
            emit grid()->horizontalHeader()->sectionClicked(1);
            EXPECT_EQ(codes(), (QStringList{"CHN", "MI", "RUS", "UE"}));
            // After the ordering row 0 is CHN, where it was UE at first, so the returned value
            // shows that the pick follows the rows as displayed.
            emit grid()->doubleClicked(grid()->model()->index(0, 1));
        });
    });
    EXPECT_EQ(dialog.Open(kDestinations, 2, 2, 3, pgStyle::pgSingle, QString()),
              QVariant(QStringLiteral("CHN")));
}

// Neither error is turned into a null result, which would look like a cancel. The unknown table
// gives a DatabaseError, and no answer is scripted for it. In the second call the statement is
// good, but it has four columns and the result field asked for is the ninth, which gives a
// DataError.
TEST_F(PesquisaGlobal7Test, StatementAndResultFieldErrorsReachTheCaller) {
    EXPECT_THROW(dialog.Open(QStringLiteral("select x from quira_pec.nao_existe"), 1, 1, 3, pgStyle::pgSingle,
                             QString()),
                 plantdb::DatabaseError);
    boxes.script([&](QDialog& d) { return answer(d, [&] { control<QToolButton>("B_OK")->click(); }); });
    EXPECT_THROW(dialog.Open(kDestinations, 9, 2, 3, pgStyle::pgWordSearch, QString()), data::DataError);
}

}  // namespace
}  // namespace r10::lookup
