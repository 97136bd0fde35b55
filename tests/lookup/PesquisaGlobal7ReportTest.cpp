// The multi-selection lookup dialog on the hand-made plant database, with the report's own pick
// statements: scripted as a user would drive it, message boxes recorded.
#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "lookup/C_PesquisaGlobal7Report.h"
#include "lookup/SearchSql.h"
#include "platform/data/Query.h"
#include "platform/ui/RecordingDialogs.h"
#include "reports/ph_record/U_RMapaRegistroPHV6Sql.h"
#include "tests/lookup/LookupDatabase.h"
#include "tests/support/PlugInCorpus.h"
#include "tests/support/RowNames.h"

// Readable lists in failure messages.
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

namespace r10::lookup {
namespace {

using test::answer;

QString destinations() {
    return QString::fromUtf8(ph_record::sql::PesquisaDestino.data(),
                             static_cast<qsizetype>(ph_record::sql::PesquisaDestino.size()));
}
QString lots() {
    return QString::fromStdString(r10::test::lotPick("1", "05/12/2026"));
}
QString chambers() {
    return QString::fromStdString(r10::test::chamberPick("1", "05/12/2026"));
}

// Expected text when a search is asked for with both status boxes clear.
const QString kStatusMessage = QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !");

// Drives the dialog through its named controls. Open() puts parametrosPesquisa back to its
// defaults, so a test calls prepare() before each run, and scripts the answer before Open() when
// the dialog is expected to appear.
class PesquisaGlobal7ReportTest : public test::LookupDialogTest<TF_PesquisaGlobal7Report> {
protected:
    QTableView* grid() { return control<QTableView>("cxGrid1"); }
    // Read from the grid on each call, so row numbers in the helpers below are rows as the grid
    // shows them, after sorting, and not rows of the search result.
    QAbstractItemModel* model() { return grid()->model(); }

    // The texts of one grid column, top to bottom as the grid shows them.
    QStringList columnTexts(int column) {
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row)
            texts.append(model()->index(row, column).data().toString());
        return texts;
    }
    // Column 0 carries the check box. When the grid is sorted on that column, setting the check
    // can move the row at once, so the same row number may then mean another row.
    void check(int row) { model()->setData(model()->index(row, 0), Qt::Checked, Qt::CheckStateRole); }
    QStringList checkedTexts(int textColumn) {
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row) {
            if (model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
                texts.append(model()->index(row, textColumn).data().toString());
        }
        return texts;
    }
    // Reads the colour from a data column, as column 0 holds the check box.
    QColor textColour(int row) {
        return model()->index(row, 1).data(Qt::ForegroundRole).value<QBrush>().color();
    }
    // Sets just the statement and the selection mode; the other parameters keep their defaults
    // unless the test assigns them.
    void prepare(const QString& sql, bool multiple = true) {
        dialog.parametrosPesquisa.Sql = sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = multiple;
    }
};

// Rows checked in a sorted grid have to be traced back to the rows of the result. Sorted
// descending, grid row 1 is MI, while row 1 of the result is CHN; taking one for the other would
// return UE and CHN.
TEST_F(PesquisaGlobal7ReportTest, DestinationPickShowsActiveRowsAndReturnsCheckedCodesInResultOrder) {
    prepare(destinations());
    QStringList onShow;
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Pesquisa "));
            EXPECT_TRUE(control<QCheckBox>("chkAtivos")->isChecked());
            EXPECT_FALSE(control<QCheckBox>("chkInativos")->isChecked());
            EXPECT_TRUE(control<QWidget>("pnlAtivo")->isVisible());
            EXPECT_TRUE(control<QWidget>("pnlMultiplasSelecao")->isVisible());
            // DefaultField 2 counts from 1 among the searchable fields, where SEL is absent:
            // Destino is 1 and Descrição is 2. DefaultOperator 3 gives "Contendo".
            EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Descrição"));
            EXPECT_EQ(control<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Contendo"));
            // Taken before sorting, so it records the order in which the statement returned the
            // rows.
            onShow = columnTexts(1);
            grid()->sortByColumn(1, Qt::DescendingOrder);  // UE, MI, CHN
            check(0);
            check(1);
            control<QToolButton>("B_OK")->click();
        });
    });
    const std::optional<QStringList> list = dialog.Open();
    EXPECT_EQ(onShow, (QStringList{"UE", "CHN", "MI"}));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (QStringList{"UE", "MI"}));
    EXPECT_TRUE(boxes.messages().empty());
}

// Covers three ways out of Open(): cancelled, confirmed with nothing checked, and a statement that
// cannot run. Parameters left over from one lookup would otherwise leak into the next one on the
// same dialog.
TEST_F(PesquisaGlobal7ReportTest, EveryOutcomeLeavesTheParametersReset) {
    const auto reset = [&] {
        EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
        EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);
        EXPECT_TRUE(dialog.parametrosPesquisa.nomeCampoAtivo.isEmpty());
        EXPECT_EQ(dialog.parametrosPesquisa.ResultField, QVariant(1));
        EXPECT_EQ(dialog.parametrosPesquisa.DefaultField, QVariant(2));
        EXPECT_EQ(dialog.parametrosPesquisa.DefaultOperator, QVariant(3));
        EXPECT_EQ(dialog.parametrosPesquisa.Style, pgStyle::pgWordSearch);
    };
    prepare(destinations());
    // Differs from the default of 2, so the check in reset() shows that the field is really
    // restored.
    dialog.parametrosPesquisa.DefaultField = 1;
    boxes.script([&](QDialog& d) { return answer(d, [&] { control<QToolButton>("B_Cancela")->click(); }); });
    EXPECT_FALSE(dialog.Open().has_value());
    reset();

    prepare(destinations());
    boxes.script([&](QDialog& d) { return answer(d, [&] { control<QToolButton>("B_OK")->click(); }); });
    // Confirming without a check gives an empty list, which callers can tell apart from the
    // missing value of a cancelled run.
    EXPECT_EQ(dialog.Open(), QStringList());
    reset();

    // No answer is scripted for this run, because the failing statement keeps the dialog from
    // opening.
    prepare(QStringLiteral("select 0 SEL, x from tabela_que_nao_existe"));
    EXPECT_FALSE(dialog.Open().has_value());
    reset();
}

// The first two statements fail in the database. The third has ten data columns, A to J, besides
// SEL and ATIVO, one more than the nine that fit. All three end as a missing value, the same as
// Cancel.
TEST_F(PesquisaGlobal7ReportTest, InvalidStatementOrTooManyColumnsGivesNothingAndNoMessage) {
    for (const char* sql :
         {"select 0 SEL, d.code from quira_pec.tabela_inexistente d", "select 0 SEL, from dual",
          "select 0 SEL, 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J, 1 ATIVO from dual"}) {
        prepare(QString::fromUtf8(sql));
        // Nothing is scripted: the dialog must not open.
        EXPECT_FALSE(dialog.Open().has_value()) << sql;
        EXPECT_TRUE(boxes.messages().empty()) << sql;
    }
}

// A search that finds exactly one row confirms the dialog, but the search run on show is exempt;
// otherwise a text left in the search box could close the dialog before the user sees it.
TEST_F(PesquisaGlobal7ReportTest, FirstSearchOnShowNeverConfirmsALaterOneDoes) {
    // Set before Open(), so the search on show already uses it and finds the single row UE.
    control<QLineEdit>("Word_Search")->setText(QStringLiteral("união"));
    prepare(destinations());
    int rowsOnShow = -1;
    bool openAfterShow = false;
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            rowsOnShow = model()->rowCount();
            // The result is still the 0 that answer() set, so nothing has accepted the dialog yet.
            openAfterShow = d.isVisible() && d.result() == 0;
            search(QStringLiteral("china"));  // one row, not checked: confirms and is returned
        });
    });
    const std::optional<QStringList> list = dialog.Open();
    EXPECT_EQ(rowsOnShow, 1);
    EXPECT_TRUE(openAfterShow);
    EXPECT_EQ(list, QStringList{"CHN"});
}

// Two matches leave the choice to the user: the dialog does not confirm, and the first row becomes
// current. As nothing closes it afterwards, answer() rejects it and Open() has no value.
TEST_F(PesquisaGlobal7ReportTest, SearchWithSeveralRowsStaysOpenOnTheFirstRow) {
    prepare(destinations());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            control<QCheckBox>("chkInativos")->setChecked(true);
            search(QStringLiteral("in"));  // CHINA, MERCADO INTERNO
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(columnTexts(1), (QStringList{"CHN", "MI"}));
            EXPECT_EQ(grid()->currentIndex().row(), 0);
        });
    });
    EXPECT_FALSE(dialog.Open().has_value());
}

// option is the object name of the radio button to select, and codes are the expected values of
// column 1 in result order.
struct CaseOptionCase {
    const char* option;
    const char* text;
    std::vector<const char*> codes;
};

void PrintTo(const CaseOptionCase& row, std::ostream* out) {
    *out << row.option << " '" << row.text << "'";
}

class CaseOptionReportTest : public PesquisaGlobal7ReportTest,
                             public testing::WithParamInterface<CaseOptionCase> {};

// Option and text are set before Open(), so the search on show applies them and no click is
// needed. With RadioIdentico "união" misses "União" and finds nothing; the other two options
// ignore case, including that of accented letters such as ã and Ã.
TEST_P(CaseOptionReportTest, CaseOptionsWithAccentedLetters) {
    const CaseOptionCase& c = GetParam();
    control<QRadioButton>(c.option)->setChecked(true);
    control<QLineEdit>("Word_Search")->setText(QString::fromUtf8(c.text));
    prepare(destinations());
    QStringList found;
    boxes.script([&](QDialog& d) { return answer(d, [&] { found = columnTexts(1); }); });
    dialog.Open();
    QStringList expected;
    for (const char* code : c.codes)
        expected.append(QString::fromUtf8(code));
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Description, CaseOptionReportTest,
                         testing::Values(CaseOptionCase{"RadioMaiuscula", "união eu", {"UE"}},
                                         CaseOptionCase{"RadioMaiuscula", "UNIÃO EU", {"UE"}},
                                         CaseOptionCase{"RadioMinuscula", "UNIÃO eu", {"UE"}},
                                         CaseOptionCase{"RadioMinuscula", "mercado", {"MI"}},
                                         CaseOptionCase{"RadioIdentico", "união", {}},
                                         CaseOptionCase{"RadioIdentico", "União", {"UE"}},
                                         CaseOptionCase{"RadioIdentico", "CHINA", {"CHN"}},
                                         // Blanks around the text are ignored.
                                         CaseOptionCase{"RadioMaiuscula", "  china  ", {"CHN"}}),
                         r10::test::RowName());

// defaultField and defaultOperator both count from 1, as in parametrosPesquisa.
struct OperatorCase {
    const char* pick;  // "destinations" or "chambers"
    int defaultField;
    int defaultOperator;
    const char* text;
    std::vector<const char*> codes;
};

// searchOperators() is indexed from 0, hence the minus 1: operator 3 is the entry at index 2.
void PrintTo(const OperatorCase& row, std::ostream* out) {
    *out << row.pick << ", field " << row.defaultField << ", operator " << row.defaultOperator << " ("
         << searchOperators().at(row.defaultOperator - 1).toStdString() << "), '" << row.text << "'";
}

class OperatorReportTest : public PesquisaGlobal7ReportTest,
                           public testing::WithParamInterface<OperatorCase> {};

// RadioIdentico takes case folding out of the picture, so the rows found depend on the operator
// alone.
TEST_P(OperatorReportTest, OperatorsOnTextAndNumberColumns) {
    const OperatorCase& c = GetParam();
    control<QRadioButton>("RadioIdentico")->setChecked(true);
    control<QLineEdit>("Word_Search")->setText(QString::fromUtf8(c.text));
    // Any pick other than "destinations" runs the chambers statement.
    prepare(QString::fromUtf8(c.pick) == QLatin1String("destinations") ? destinations() : chambers());
    dialog.parametrosPesquisa.DefaultField = c.defaultField;
    dialog.parametrosPesquisa.DefaultOperator = c.defaultOperator;
    QStringList found;
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            // Ticking the box runs a new search that includes inactive rows, so the texts are read
            // after it. RUS and chamber 3 are listed only because of this.
            control<QCheckBox>("chkInativos")->setChecked(true);
            found = columnTexts(1);
        });
    });
    dialog.Open();
    QStringList expected;
    for (const char* code : c.codes)
        expected.append(QString::fromUtf8(code));
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(boxes.messages().empty());
}

// Text compares alphabetically, CHN, MI, RUS, UE: operator 5 with "MI" finds CHN, and operator 8
// with "RUS" finds UE and RUS. The expected codes stay in result order, so UE comes before RUS.
INSTANTIATE_TEST_SUITE_P(
    Table, OperatorReportTest,
    testing::Values(
        OperatorCase{"destinations", 1, 1, "C", {"CHN"}}, OperatorCase{"destinations", 1, 2, "I", {"MI"}},
        OperatorCase{"destinations", 1, 3, "U", {"UE", "RUS"}},
        OperatorCase{"destinations", 1, 4, "MI", {"MI"}}, OperatorCase{"destinations", 1, 5, "MI", {"CHN"}},
        OperatorCase{"destinations", 1, 6, "MI", {"CHN", "MI"}},
        OperatorCase{"destinations", 1, 7, "MI", {"UE", "RUS"}},
        OperatorCase{"destinations", 1, 8, "RUS", {"UE", "RUS"}},
        OperatorCase{"destinations", 1, 9, "UE", {"CHN", "MI", "RUS"}},
        // A user's wildcard keeps its meaning: "_" is any one letter.
        OperatorCase{"destinations", 1, 1, "_H", {"CHN"}},
        // Chamber codes are numbers; the typed value is compared as a number.
        OperatorCase{"chambers", 1, 4, "2", {"2"}}, OperatorCase{"chambers", 1, 6, "2", {"1", "2"}},
        OperatorCase{"chambers", 1, 9, "2", {"1", "3"}}, OperatorCase{"chambers", 1, 3, "", {"1", "2", "3"}}),
    r10::test::RowName());

// The statement holds one :P1 placeholder and the typed text travels as its value, so a quote in
// it cannot end a literal. The whole text is looked for as it stands, no description contains it,
// and zero rows are listed.
TEST_F(PesquisaGlobal7ReportTest, TypedTextIsBoundNeverWrittenIntoTheStatement) {
    const QString malicious = QStringLiteral("x' OR 1=1 --");
    prepare(destinations());
    QString text;
    int rows = -1;
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            search(malicious);
            // Read right after the user's search, while the query still holds the statement of
            // that search.
            text = dialog.findChild<data::Query*>(QStringLiteral("query"))->text();
            rows = model()->rowCount();
        });
    });
    dialog.Open();
    EXPECT_FALSE(text.contains(QStringLiteral("OR 1=1")));
    EXPECT_EQ(text.count(QStringLiteral(":P1")), 1);
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(boxes.messages().empty());
}

// The user's checks are data: a new search keeps those of the rows it still lists, whichever status box
// or search started it; a row the search leaves out loses its check.
TEST_F(PesquisaGlobal7ReportTest, NewSearchKeepsTheChecksOfTheRowsStillListed) {
    prepare(destinations());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            check(0);  // UE
            check(2);  // MI
            // Changing a status box runs a new search; UE and MI are listed again and keep their
            // checks, though RUS is now added.
            control<QCheckBox>("chkInativos")->setChecked(true);
            EXPECT_EQ(columnTexts(1), (QStringList{"UE", "CHN", "MI", "RUS"}));
            EXPECT_EQ(checkedTexts(1), (QStringList{"UE", "MI"}));
            check(3);  // RUS
            // This leaves only RUS in the list, so the checks of UE and MI are dropped here.
            control<QCheckBox>("chkAtivos")->setChecked(false);
            EXPECT_EQ(checkedTexts(1), QStringList{"RUS"});
            // UE and MI are listed again but come back unchecked: checks are carried from one
            // result to the next, not remembered from earlier ones.
            control<QCheckBox>("chkAtivos")->setChecked(true);
            EXPECT_EQ(checkedTexts(1), QStringList{"RUS"});
            check(0);                     // UE
            search(QStringLiteral("u"));  // UE and RUS: stays open
            EXPECT_EQ(checkedTexts(1), (QStringList{"UE", "RUS"}));
            control<QToolButton>("B_OK")->click();
        });
    });
    EXPECT_EQ(dialog.Open(), (QStringList{"UE", "RUS"}));
    EXPECT_TRUE(boxes.messages().empty());
}

// Active rows are black and inactive ones red, whatever their position: RUS is red as row 3 of the
// full list and as row 0 when listed alone.
TEST_F(PesquisaGlobal7ReportTest, StatusBoxesFilterAndColourTheRows) {
    prepare(destinations());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(textColour(0), QColor(Qt::black));
            control<QCheckBox>("chkInativos")->setChecked(true);
            EXPECT_EQ(columnTexts(1), (QStringList{"UE", "CHN", "MI", "RUS"}));
            EXPECT_EQ(textColour(2), QColor(Qt::black));
            EXPECT_EQ(textColour(3), QColor(Qt::red));
            control<QCheckBox>("chkAtivos")->setChecked(false);
            EXPECT_EQ(columnTexts(1), QStringList{"RUS"});
            EXPECT_EQ(textColour(0), QColor(Qt::red));
            // Unchecking the last one: the information box, and nothing else changes.
            control<QCheckBox>("chkInativos")->setChecked(false);
            // The box is not ticked again on the user's behalf; the grid simply keeps the rows of
            // the last search that ran.
            EXPECT_FALSE(control<QCheckBox>("chkInativos")->isChecked());
            EXPECT_EQ(columnTexts(1), QStringList{"RUS"});
            // Must stop the script when it fails, since the next check reads the first message.
            ASSERT_EQ(boxes.messages().size(), 1u);
            EXPECT_EQ(boxes.messages()[0],
                      (ui::RecordedMessage{ui::MessageKind::Information, kStatusMessage}));
            // A search started from the menu meets the same condition while both boxes are clear,
            // and adds a second message.
            control<QAction>("findEntry")->trigger();
            EXPECT_EQ(boxes.messages().size(), 2u);
        });
    });
    dialog.Open();
}

// expectCaptionsFit() skips invisible buttons, so it has to run while the dialog is shown; before
// Open() it would check nothing.
TEST_F(PesquisaGlobal7ReportTest, EveryCaptionFitsTheWindow) {
    prepare(destinations());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(d.width(), 526);
            expectCaptionsFit();
        });
    });
    dialog.Open();
}

// Needs no Open(), as these settings are in place once the dialog is built. The Inactive group is
// set too, so the selected row keeps its colour while another window is active.
TEST_F(PesquisaGlobal7ReportTest, SelectedRowIsWhiteOnDarkBlue) {
    EXPECT_EQ(grid()->selectionBehavior(), QAbstractItemView::SelectRows);
    const QPalette colours = grid()->palette();
    EXPECT_EQ(colours.color(QPalette::Active, QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::Highlight), QColor(10, 36, 106));
    EXPECT_EQ(colours.color(QPalette::Active, QPalette::HighlightedText), QColor(Qt::white));
}

// Covers commands that change the very column the grid is sorted on. A plain walk over grid rows
// could skip some or visit others twice, as each change may move a row.
TEST_F(PesquisaGlobal7ReportTest, SelectionCommandsReachEveryRowOfASortedGrid) {
    prepare(destinations());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            control<QCheckBox>("chkInativos")->setChecked(true);
            // Sorted on the check column itself: every change moves a row.
            grid()->sortByColumn(0, Qt::AscendingOrder);
            check(3);
            // One of four rows was checked, so inverting leaves three.
            control<QToolButton>("b_InverterSelecao")->click();
            EXPECT_EQ(checkedTexts(1).size(), 3);
            control<QToolButton>("b_SelecionarTodos")->click();
            EXPECT_EQ(checkedTexts(1).size(), 4);
            control<QToolButton>("b_DesmarcarTodos")->click();
            EXPECT_TRUE(checkedTexts(1).isEmpty());
            grid()->sortByColumn(1, Qt::DescendingOrder);  // UE RUS MI CHN
            // Checks RUS; inverting then leaves UE, MI and CHN checked in grid order. The list
            // comes back as UE, CHN, MI, which is the order of the result and not of the sorted
            // grid.
            check(1);
            control<QToolButton>("b_InverterSelecao")->click();
            control<QToolButton>("B_OK")->click();
        });
    });
    EXPECT_EQ(dialog.Open(), (QStringList{"UE", "CHN", "MI"}));
}

// The search text matches no row, so the commands have nothing to act on. Confirming still gives
// an empty list rather than a missing value.
TEST_F(PesquisaGlobal7ReportTest, SelectionCommandsOnAnEmptyResultDoNothing) {
    control<QLineEdit>("Word_Search")->setText(QStringLiteral("nada assim"));
    prepare(destinations());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            for (const char* button : {"b_SelecionarTodos", "b_DesmarcarTodos", "b_InverterSelecao"})
                control<QToolButton>(button)->click();
            control<QToolButton>("B_OK")->click();
        });
    });
    EXPECT_EQ(dialog.Open(), QStringList());
    EXPECT_TRUE(boxes.messages().empty());
}

// The double click adds its row to the checks already made instead of replacing them: row 0 was
// checked before, so both chambers are returned.
TEST_F(PesquisaGlobal7ReportTest, DoubleClickChecksTheRowAndConfirms) {
    prepare(chambers());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(columnTexts(1), (QStringList{"1", "2"}));
            check(0);
            const QModelIndex second = model()->index(1, 1);
            // The signal is emitted directly, without mouse events, so the row is made current
            // first, as a real click would do.
            grid()->setCurrentIndex(second);
            emit grid()->doubleClicked(second);
        });
    });
    EXPECT_EQ(dialog.Open(), (QStringList{"1", "2"}));
}

// In single selection the answer is one value from the current row, without any check. The
// statement has no status column, so the status panel stays hidden along with the selection
// buttons.
TEST_F(PesquisaGlobal7ReportTest, LotPickHasNoStatusRowAndSingleSelectionGivesTheCurrentRow) {
    prepare(lots(), false);
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_FALSE(control<QWidget>("pnlAtivo")->isVisible());
            EXPECT_FALSE(control<QWidget>("pnlMultiplasSelecao")->isVisible());
            EXPECT_EQ(control<QComboBox>("ComboBox1")->count(), 3);  // SEL is an ordinary column here
            grid()->setCurrentIndex(model()->index(1, 1));
            control<QToolButton>("B_OK")->click();
        });
    });
    // The first column: SEL itself in single selection.
    EXPECT_EQ(dialog.Open(), QStringList{"0"});

    prepare(lots(), false);
    // Counts from 0, so 1 takes the column after SEL: row 1 then gives "2" instead of the 0 in its
    // SEL column.
    dialog.ResultField = 1;
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            grid()->setCurrentIndex(model()->index(1, 1));
            control<QToolButton>("B_OK")->click();
        });
    });
    EXPECT_EQ(dialog.Open(), QStringList{"2"});
}

// Both runs use the same dialog, so the second also shows that the layout of the first is undone.
// The destinations have three names once the status column is set aside, and stretch; the second
// statement has SEL and three data columns, which makes four.
TEST_F(PesquisaGlobal7ReportTest, ColumnsStretchUpToThreeNamesAndFitTheirContentFromFour) {
    prepare(destinations());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(grid()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
            // Column 3 is the status column, needed for filtering and colouring but not shown.
            EXPECT_TRUE(grid()->isColumnHidden(3));
            EXPECT_EQ(grid()->columnWidth(0), 41);
            // The check column shows no caption, although the statement names it SEL.
            EXPECT_TRUE(model()->headerData(0, Qt::Horizontal).toString().isEmpty());
            EXPECT_EQ(model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
        });
    });
    dialog.Open();
    prepare(QStringLiteral(
        "select 0 SEL, d.code \"Destino\", d.descricao, d.prioridade from quira_pec.destino_abate d"));
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(grid()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
            EXPECT_GE(grid()->columnWidth(1), 50);
            // Column 3 was hidden in the first run; here it is ordinary data and has to be visible
            // again.
            EXPECT_FALSE(grid()->isColumnHidden(3));
        });
    });
    dialog.Open();
}

// A search that fails, unlike a statement that fails before the dialog opens, is reported in an
// error box and leaves the user free to choose another field.
TEST_F(PesquisaGlobal7ReportTest, SearchFailureIsShownAndTheDialogStaysOpenWithAnEmptyGrid) {
    prepare(destinations());
    // The destinations offer two searchable fields, so 5 leaves the field list without a selection
    // and the searches fail.
    dialog.parametrosPesquisa.DefaultField = 5;  // no such searchable column: nothing selected
    int rows = -1;
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_EQ(control<QComboBox>("ComboBox1")->currentIndex(), -1);
            rows = model()->rowCount();
            search(QStringLiteral("x"));
            EXPECT_TRUE(d.isVisible());
        });
    });
    EXPECT_FALSE(dialog.Open().has_value());
    EXPECT_EQ(rows, 0);
    // "Ativos" checked on show, the show's own search, then the user's.
    ASSERT_EQ(boxes.messages().size(), 3u);
    for (const ui::RecordedMessage& message : boxes.messages())
        EXPECT_EQ(message.kind, ui::MessageKind::Error);
}

// The button needs a text in the search box, while the menu entries also search without one and
// then list all rows the status boxes allow.
TEST_F(PesquisaGlobal7ReportTest, MenuEntriesAndF3SearchEvenWithAnEmptySearchBox) {
    prepare(destinations());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            EXPECT_FALSE(control<QToolButton>("B_Localiza")->isEnabled());
            control<QCheckBox>("chkInativos")->setChecked(true);
            control<QAction>("findEntry")->trigger();  // four rows: stays open
            EXPECT_EQ(model()->rowCount(), 4);
            control<QLineEdit>("Word_Search")->setText(QStringLiteral("rus"));
            EXPECT_TRUE(control<QToolButton>("B_Localiza")->isEnabled());
            // The search box has its own menu entry, and it follows the same rule: a single row
            // found confirms and is returned, here RUS, without being checked.
            control<QAction>("searchBoxFindEntry")->trigger();  // one row: confirms
        });
    });
    EXPECT_EQ(dialog.Open(), QStringList{"RUS"});
    // The cancel entry of the menu ends the run as the Cancel button does, with no value.
    boxes.script([&](QDialog& d) { return answer(d, [&] { control<QAction>("cancelEntry")->trigger(); }); });
    prepare(destinations());
    EXPECT_FALSE(dialog.Open().has_value());
}

// Sends real key events, so the key handling itself is covered and not just the actions behind it.
TEST_F(PesquisaGlobal7ReportTest, KeysF3AndEnterSearchAndEnterInTheGridConfirms) {
    control<QLineEdit>("Word_Search")->setText(QStringLiteral("china"));
    prepare(destinations());
    boxes.script([&](QDialog& d) {
        return answer(d, [&] {
            d.activateWindow();
            // Key handling depends on focus, which needs an active window; if the window does not
            // become active, the script stops here and answer() cancels the dialog.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            auto* field = control<QLineEdit>("Word_Search");
            field->clear();
            // The search on show had narrowed the list with "china"; three rows now prove that F3
            // ran a new search with the emptied box.
            QTest::keyClick(&d, Qt::Key_F3);  // with the search box empty too
            EXPECT_EQ(columnTexts(1), (QStringList{"UE", "CHN", "MI"}));
            field->setText(QStringLiteral("in"));
            QTest::keyClick(field, Qt::Key_Return);  // two rows: stays open
            EXPECT_EQ(columnTexts(1), (QStringList{"CHN", "MI"}));
            grid()->setFocus();
            // The search left the first row, CHN, current, so one step down reaches MI.
            QTest::keyClick(grid(), Qt::Key_Down);
            QTest::keyClick(grid(), Qt::Key_Space);  // checks MI
            // In the grid Enter confirms, whereas in the search box it started a search.
            QTest::keyClick(grid(), Qt::Key_Return);
        });
    });
    EXPECT_EQ(dialog.Open(), QStringList{"MI"});
}

}  // namespace
}  // namespace r10::lookup
