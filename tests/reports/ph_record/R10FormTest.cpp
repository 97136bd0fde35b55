// The R10 form on the hand-made plant database, driven through its controls and commands as a user would,
// with its message boxes recorded and the pick dialog answered by script.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "platform/data/Query.h"
#include "platform/ui/RadioGroup.h"
#include "tests/framework/FormTest.h"
#include "tests/reports/ph_record/R10FormFixture.h"
#include "tests/support/RowNames.h"

namespace r10::ph_record {
namespace {

using lookup::test::answer;
using ui::MessageKind;
using ui::RecordedMessage;

// Checks what the form does with its filter fields: each typed line of destinations, lots or
// chambers becomes a row of QUIRA.CLAUSULA_IN under that filter's key, a caption list and a flag,
// and the run then fills a master data set of openings linked to a detail set of readings. The
// tests set controls, click a button, and compare the recorded messages, the staged rows and the
// two data sets. Order matters in them: a dialog's answer has to be scripted before the click that
// opens it, and prepareDay comes before any change of date.
class R10FormTest : public test::R10FormFixture {
protected:
    QPlainTextEdit* field(const char* name) { return control<QPlainTextEdit>(name); }
    QString label(const char* name) { return control<QLabel>(name)->text(); }
    void visualiza() { control<QToolButton>("B_Visualiza")->click(); }

    // The staged rows of a key, as "NUMERO|CARACTER", sorted.
    QStringList staged(int chave) {
        // The tests read key 1 for chambers, 3 for destinations and 4 for lots. Numeric filters
        // fill NUMERO and destinations fill CARACTER, so lot 12 reads "12|" and destination UE
        // reads "|UE". Duplicates are not merged, because the statement has no DISTINCT.
        data::Query query;
        query.setConnection(&banco.connection());
        query.setText(QStringLiteral(
            "SELECT NUMERO, CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = :C ORDER BY NUMERO, CARACTER"));
        query.paramByName(QStringLiteral("C")).setValue(chave);
        query.open();
        QStringList rows;
        for (; !query.eof(); query.next())
            rows << query.field(0).asString() + QLatin1Char('|') + query.field(1).asString();
        return rows;
    }

    // Answers the pick dialog: records its first data column and checks the rows whose first data column
    // is in `pick`, then confirms (or cancels when nothing is to be picked).
    void answerPick(QStringList& offered, const QStringList& pick) {
        // The lambda runs later, when the dialog opens. So `offered` is held by reference and must
        // outlive the click, while `pick` is copied because callers pass a temporary list.
        caixas.script([&offered, pick](QDialog& dialog) {
            return answer(dialog, [&] {
                auto* grid = dialog.findChild<QTableView*>(QStringLiteral("cxGrid1"));
                QAbstractItemModel* model = grid->model();
                for (int row = 0; row < model->rowCount(); ++row) {
                    // Column 0 holds the check box, so the first data column is column 1.
                    const QString value = model->index(row, 1).data().toString();
                    offered << value;
                    // Checking goes through the model's check state role, not through a mouse
                    // click on the cell.
                    if (pick.contains(value))
                        model->setData(model->index(row, 0), Qt::Checked, Qt::CheckStateRole);
                }
                // An empty `pick` always means cancel; a test cannot use this helper to press OK
                // with nothing checked.
                dialog
                    .findChild<QToolButton*>(pick.isEmpty() ? QStringLiteral("B_Cancela")
                                                            : QStringLiteral("B_OK"))
                    ->click();
            });
        });
    }

    // Reads by row number, whereas linkedReadings walks the master's cursor so that the detail
    // follows it.
    QStringList masterColumn(const char* name) {
        QStringList values;
        data::ClientDataSet& master = form.relatorio();
        for (int row = 0; row < master.recordCount(); ++row)
            values << master.value(row, master.fieldIndex(QLatin1String(name))).toString();
        return values;
    }
};

TEST_F(R10FormTest, OpensWithItsDefaultsAndTheSessionCompanysLinesFirst) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("R10 - Registro de pH em Meias Carcaças"));
    auto* combo = control<ui::DBLookupComboBox>("DBLookupComboBoxLinha");
    QStringList lines;
    for (int i = 0; i < combo->count(); ++i)
        lines << combo->itemText(i);
    EXPECT_EQ(lines, (QStringList{"ABATE AUXILIAR", "LINHA BOVINOS", "LINHA FILIAL"}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("ABATE AUXILIAR"));
    // The key is compared as a double, 11.0, as is the 0.0 of the form without lines.
    EXPECT_EQ(combo->keyValue(), QVariant(11.0));
    EXPECT_EQ(control<ui::DateEdit>("cxDateEditDataAbate")->date(), QDate::currentDate());
    EXPECT_EQ(control<ui::RadioGroup>("rgSituacao")->itemIndex(), 2);
    EXPECT_EQ(control<ui::RadioGroup>("rgAssinatura")->itemIndex(), 0);
    for (const char* name : {"lblDestinos", "txtLote", "txtCamara"})
        EXPECT_EQ(label(name), QStringLiteral("<Todas>")) << name;
    EXPECT_TRUE(form.ImprimiDataEmissao);  // company 1 prints the emission date

    // The focus chain, each radio button counted as its group.
    QStringList order;
    // The focus chain is a ring, so the walk starts at the combo and ends on coming back to it.
    // The test has to be at the bottom of the loop, since at the top it would stop before the
    // first step.
    QWidget* widget = combo;
    do {
        // Widgets that take no focus are passed over. A button inside a RadioGroup goes by its
        // group's name, and a name equal to the last one is dropped, so the buttons of rgSituacao,
        // at least three since index 2 is valid, give one entry. Only neighbours are merged: a
        // group split by another control would show up twice.
        if (widget->focusPolicy() != Qt::NoFocus) {
            const QString name = qobject_cast<ui::RadioGroup*>(widget->parentWidget()) != nullptr
                                     ? widget->parentWidget()->objectName()
                                     : widget->objectName();
            if (!name.isEmpty() && (order.isEmpty() || order.last() != name))
                order << name;
        }
        widget = widget->nextInFocusChain();
    } while (widget != combo);
    EXPECT_EQ(order, (QStringList{"DBLookupComboBoxLinha", "cxDateEditDataAbate", "edtDestinos", "edtLote",
                                  "edtCamara", "rgSituacao", "rgAssinatura"}));
}

TEST_F(R10FormTest, WithoutAnyLineTheKeyIsZeroAndTheEmissionDateDoesNotPrint) {
    data::Query retire;
    retire.setConnection(&banco.connection());
    retire.setText(QStringLiteral("UPDATE QUIRA_PCP.LINHA_PRODUCAO SET ATIVA = 0"));
    retire.execute();
    // A second form is built after the update, so the lines it lists are read when none is active
    // any more.
    TF_RMapaRegistroPHV6 empty{banco.library(), pesquisa};
    empty.show();
    auto* combo = empty.findChild<ui::DBLookupComboBox*>(QStringLiteral("DBLookupComboBoxLinha"));
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(combo->keyValue(), QVariant(0.0));
    EXPECT_FALSE(empty.ImprimiDataEmissao);
    // An empty line list is a normal state for the form, not one it warns about.
    EXPECT_TRUE(caixas.messages().empty());
}

class R10LineChoiceTest : public test::R10FormFixture, public testing::WithParamInterface<test::Pick> {};

// The form opens with the setting on, so the three choices have to turn it off, on and off again.
// A setting read only once, or only ever cleared, would fail at the second or third step.
TEST_P(R10LineChoiceTest, ClosingTheLineListReadsTheEmissionSettingOfTheLineJustChosen) {
    chooseLine(20, GetParam());  // company 2 does not print it
    EXPECT_FALSE(form.ImprimiDataEmissao);
    chooseLine(10, GetParam());
    EXPECT_TRUE(form.ImprimiDataEmissao);
    chooseLine(20, GetParam());
    EXPECT_FALSE(form.ImprimiDataEmissao);
}

// Both ways of picking run the same steps, since mouse and keyboard reach the close-up of the list
// by different events.
INSTANTIATE_TEST_SUITE_P(Picks, R10LineChoiceTest, testing::Values(test::Pick::Mouse, test::Pick::Keyboard),
                         r10::test::RowName());

TEST_F(R10FormTest, KeysInTheClosedLineListMoveToTheLineTheNextCloseUpReads) {
    auto* combo = control<ui::DBLookupComboBox>("DBLookupComboBoxLinha");
    // Escape closes the list without picking anything, so the line read at this close-up is the
    // one the keys had already moved to. The events are processed before the checks so that work
    // queued by the close-up is done.
    const auto closeTheOpenedList = [combo] {
        combo->showPopup();
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    };
    combo->setFocus();
    // Two steps down from the first line: ABATE AUXILIAR, LINHA BOVINOS, LINHA FILIAL.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), QStringLiteral("LINHA FILIAL"));  // company 2
    EXPECT_TRUE(form.ImprimiDataEmissao);                             // no list opened, no close-up yet
    closeTheOpenedList();
    EXPECT_FALSE(form.ImprimiDataEmissao);
    // Typing a letter in the closed list jumps to a line starting with it, and only ABATE AUXILIAR
    // starts with A.
    QTest::keyClicks(combo, QStringLiteral("A"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("ABATE AUXILIAR"));  // company 1
    closeTheOpenedList();
    EXPECT_TRUE(form.ImprimiDataEmissao);
}

TEST_F(R10FormTest, DestinationPickOffersOnlyCodesNotInTheFieldAndAppendsThePickedOnes) {
    // The trailing line break is part of the case: the picked code must land on the second line,
    // giving "UE\nMI" with no blank line between.
    field("edtDestinos")->setPlainText(QStringLiteral("UE\n"));
    QStringList offered;
    answerPick(offered, {"MI"});
    control<QToolButton>("b_pesquisaDestino")->click();
    EXPECT_FALSE(offered.contains(QStringLiteral("UE")));
    EXPECT_TRUE(offered.contains(QStringLiteral("MI")));
    EXPECT_EQ(field("edtDestinos")->toPlainText(), QStringLiteral("UE\nMI"));
    // The field is staged before the dialog opens, to leave its codes out of the offer. MI is
    // added to the text afterwards, so it is not in the table yet.
    EXPECT_EQ(staged(3), (QStringList{"|UE"}));
    EXPECT_EQ(label("lblDestinos"), QString());
    EXPECT_TRUE(caixas.messages().empty());
}

TEST_F(R10FormTest, ChamberPickLeavesOutStagedChambersComparedAsNumbers) {
    prepareDay();
    // " +1" converts to the integer 1, so chamber 1 is left out although the text differs from
    // "1". The field keeps the text as typed while the table holds the number.
    field("edtCamara")->setPlainText(QStringLiteral(" +1"));
    QStringList offered;
    answerPick(offered, {"2"});
    control<QToolButton>("btnCamara")->click();
    EXPECT_EQ(offered, (QStringList{"2"}));
    EXPECT_EQ(field("edtCamara")->toPlainText(), QStringLiteral(" +1\n2"));
    EXPECT_EQ(staged(1), (QStringList{"1|"}));

    // The field now names both chambers, " +1" and "2", so the second pick has nothing left to
    // offer.
    QStringList again;
    answerPick(again, {});
    control<QToolButton>("btnCamara")->click();
    EXPECT_TRUE(again.isEmpty());
    EXPECT_EQ(field("edtCamara")->toPlainText(), QStringLiteral(" +1\n2"));
}

TEST_F(R10FormTest, LotPickOffersTheDaysLotsAndCancelLeavesTheField) {
    prepareDay();
    field("edtLote")->setPlainText(QStringLiteral("1"));
    QStringList offered;
    answerPick(offered, {});
    control<QToolButton>("btnLote")->click();
    EXPECT_EQ(offered, (QStringList{"2"}));
    EXPECT_EQ(field("edtLote")->toPlainText(), QStringLiteral("1"));
    // Cancelling does not undo the staging done before the dialog opened.
    EXPECT_EQ(staged(4), (QStringList{"1|"}));
}

TEST_F(R10FormTest, LotPickWithoutADateWarnsAndStagesNothing) {
    // An empty QDate clears the editor. The date is checked before the lots are staged, so lot 5
    // never reaches the table, and no dialog answer is scripted because none is to open.
    control<ui::DateEdit>("cxDateEditDataAbate")->setDate({});
    field("edtLote")->setPlainText(QStringLiteral("5"));
    control<QToolButton>("btnLote")->click();
    EXPECT_EQ(caixas.messages(),
              (std::vector<RecordedMessage>{
                  {MessageKind::Warning,
                   QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. ")}}));
    EXPECT_TRUE(staged(4).isEmpty());
}

struct F3Case {
    const char* name;
    const char* field;
    Qt::KeyboardModifiers modifiers;
    bool warns;  // the lot button without a date warns; the chamber field ignores F3
};

// googletest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const F3Case& row, std::ostream* out) {
    *out << row.name;
}

class R10FormF3 : public R10FormTest, public testing::WithParamInterface<F3Case> {};

TEST_P(R10FormF3, PressesThePickButtonOfDestinationsAndLotsOnly) {
    // With no date the lot button answers with a warning instead of a dialog, so a press of it can
    // be told from a press of the destination button.
    control<ui::DateEdit>("cxDateEditDataAbate")->setDate({});
    // Keyboard focus needs an active window, so the form is activated before the field takes the
    // focus.
    framework::showActive(form);
    QPlainTextEdit* target = field(GetParam().field);
    target->setFocus();
    const std::size_t scripted = 1;
    QStringList offered;
    answerPick(offered, {});
    QTest::keyClick(target, Qt::Key_F3, GetParam().modifiers);
    // A dialog that opens uses up the one scripted answer: 0 left is less than 1, so it opened.
    // For lots and chambers the answer stays pending, 1 is not less than 1, and `opened` is false.
    const bool opened = caixas.pendingAnswers() < scripted;
    // Wrapped in std::string to compare the characters; two `const char*` would be compared by
    // address.
    EXPECT_EQ(opened, std::string(GetParam().field) == "edtDestinos");
    EXPECT_EQ(!caixas.messages().empty(), GetParam().warns);
    EXPECT_TRUE(target->toPlainText().isEmpty());
}

// The rows with Shift+Ctrl and with Alt show that F3 presses the button whatever modifiers are
// held with it.
INSTANTIATE_TEST_SUITE_P(R10Form, R10FormF3,
                         testing::Values(F3Case{"Destinos", "edtDestinos", Qt::NoModifier, false},
                                         F3Case{"DestinosShiftCtrl", "edtDestinos",
                                                Qt::ShiftModifier | Qt::ControlModifier, false},
                                         F3Case{"Lote", "edtLote", Qt::NoModifier, true},
                                         F3Case{"LoteAlt", "edtLote", Qt::AltModifier, true},
                                         F3Case{"Camara", "edtCamara", Qt::NoModifier, false}),
                         r10::test::RowName());

TEST_F(R10FormTest, EnterMovesOnInsteadOfStartingALine) {
    framework::showActive(form);
    field("edtDestinos")->setFocus();
    QTest::keyClicks(field("edtDestinos"), QStringLiteral("UE"));
    QTest::keyClick(field("edtDestinos"), Qt::Key_Return);
    EXPECT_EQ(field("edtDestinos")->toPlainText(), QStringLiteral("UE"));
    // Enter moves to the next field of the focus chain, here from destinations to lots.
    EXPECT_EQ(form.focusWidget(), field("edtLote"));
}

// Ctrl+Enter is the line feed character on the system's platform, which a memo takes as a new line.
TEST_F(R10FormTest, CtrlEnterStartsANewLineSoTwoLotsCanBeTyped) {
    framework::showActive(form);
    QPlainTextEdit* lote = field("edtLote");
    lote->setFocus();
    QTest::keyClicks(lote, QStringLiteral("1"));
    QTest::keyClick(lote, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(lote, QStringLiteral("2"));
    // The keypad's Enter is a different key code from Return and has to break the line with Ctrl
    // as well.
    QTest::keyClick(lote, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClicks(lote, QStringLiteral("3"));
    EXPECT_EQ(lote->toPlainText(), QStringLiteral("1\n2\n3"));
    EXPECT_EQ(form.focusWidget(), lote);
    QTest::keyClick(lote, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), field("edtCamara"));
    // Called directly, without a run, to show that the typed breaks separate lots: "1\n2\n3" gives
    // the caption "1, 2, 3" and three staged rows.
    form.preparaFiltroLote();
    EXPECT_EQ(form.listaLoteFiltro, QStringLiteral("1, 2, 3"));
    EXPECT_EQ(staged(4), (QStringList{"1|", "2|", "3|"}));
}

// One row gives the text of the two fields and what staging them must leave behind: both caption
// lists, the lot flag and the rows under key 4.
struct CaptionCase {
    const char* name;
    QString lotes;
    QString destinos;
    QString listaLote;
    QString listaProcedencia;
    qint16 filtrarLote;
    QStringList stagedLots;
};

void PrintTo(const CaptionCase& row, std::ostream* out) {
    *out << row.name;
}

class R10FormCaptions : public R10FormTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(R10FormCaptions, StagingSetsFlagsAndCaptionListsAsTyped) {
    const CaptionCase& c = GetParam();
    field("edtLote")->setPlainText(c.lotes);
    field("edtDestinos")->setPlainText(c.destinos);
    form.preparaFiltroLote();
    form.preparaFiltroProcedencia();
    EXPECT_EQ(form.listaLoteFiltro, c.listaLote);
    EXPECT_EQ(form.listaProcedenciaFiltro, c.listaProcedencia);
    EXPECT_EQ(form.filtrarLote, c.filtrarLote);
    // The expected flag is worked out from the input: text of blanks alone counts as no filter and
    // gives 0, anything else gives 1.
    EXPECT_EQ(form.filtrarProcedencia, c.destinos.trimmed().isEmpty() ? 0 : 1);
    EXPECT_EQ(staged(4), c.stagedLots);
}

// In "12\n\n  " the empty line and the line of spaces are both skipped, leaving the single lot 12.
// Captions keep the text as typed, so " UE" keeps its leading space, and a lot typed twice is both
// listed and staged twice.
INSTANTIATE_TEST_SUITE_P(
    R10Form, R10FormCaptions,
    testing::Values(CaptionCase{"Empty", "", "", "<Todas>", "<Todas>", 0, {}},
                    CaptionCase{"BlankLinesSkipped", "12\n\n  ", "", "12", "<Todas>", 1, {"12|"}},
                    CaptionCase{"TwoLots", "3\n7", " UE", "3, 7", " UE", 1, {"3|", "7|"}},
                    CaptionCase{"DuplicatesKept", "3\n3", "UE\nMI", "3, 3", "UE, MI", 1, {"3|", "3|"}}),
    r10::test::RowName());

TEST_F(R10FormTest, CaptionLabelsFollowTheFieldsWhenTheyLoseTheFocus) {
    framework::showActive(form);
    field("edtLote")->setFocus();
    field("edtLote")->setPlainText(QStringLiteral("3"));
    field("edtCamara")->setFocus();
    EXPECT_EQ(label("txtLote"), QString());
    field("edtLote")->setFocus();
    // A field holding only spaces and a line break counts as empty, so the caption for all lots
    // comes back.
    field("edtLote")->setPlainText(QStringLiteral(" \n "));
    field("edtCamara")->setFocus();
    EXPECT_EQ(label("txtLote"), QStringLiteral("<Todos>"));
}

TEST_F(R10FormTest, ALineThatIsNoIntegerStopsTheRunKeepingWhatWasStagedBeforeIt) {
    prepareDay();
    // A trailing space makes "2 " invalid, although the leading space and sign of " +1" are
    // accepted in the chamber field. Lines are staged one at a time: 1 is already in the table
    // when the second line fails, and 3 is never reached.
    field("edtLote")->setPlainText(QStringLiteral("1\n2 \n3"));
    visualiza();
    EXPECT_EQ(caixas.messages(),
              (std::vector<RecordedMessage>{
                  {MessageKind::Error, QStringLiteral("'2 ' is not a valid integer value")}}));
    EXPECT_EQ(staged(4), (QStringList{"1|"}));
    // Staging comes before the report's data set is opened, so a bad line leaves it closed.
    EXPECT_FALSE(form.relatorio().isActive());
    EXPECT_EQ(field("edtLote")->toPlainText(), QStringLiteral("1\n2 \n3"));
}

TEST_F(R10FormTest, AMistypedDateIsRefusedInTheFormsLanguage) {
    framework::showActive(form);
    auto* data = control<ui::DateEdit>("cxDateEditDataAbate");
    data->setFocus();
    data->selectAll();
    // The digits are typed over the selected text, and the editor puts in the separators: 31022026
    // becomes 31/02/2026, a day February does not have.
    QTest::keyClicks(data, QStringLiteral("31022026"));
    visualiza();
    EXPECT_EQ(caixas.messages(),
              (std::vector<RecordedMessage>{
                  {MessageKind::Error, QStringLiteral("'31/02/2026' não é uma data válida")}}));
    EXPECT_FALSE(form.relatorio().isActive());
}

TEST_F(R10FormTest, ADayWithoutOpeningsSaysSoAndShowsNoPreview) {
    prepareDay();
    // Set after prepareDay, so that the day under test is the one without openings.
    control<ui::DateEdit>("cxDateEditDataAbate")->setDate(QDate(2026, 12, 6));
    visualiza();
    EXPECT_EQ(caixas.messages(),
              (std::vector<RecordedMessage>{
                  {MessageKind::Information, QStringLiteral("Nenhum Mapeamento Encontrado Nesta Data! ")}}));
    EXPECT_EQ(caixas.pendingAnswers(), 0u);
    EXPECT_TRUE(form.relatorio().isEmpty());
}

// The run through the preview ending, with the preview closed at once by script.
class R10FormRun : public R10FormTest {
protected:
    // The script does nothing in the preview itself. No answer left pending proves that the
    // preview did open, so a run that stopped early fails here.
    void runAndClosePreview() {
        caixas.script([](QDialog& preview) { return answer(preview, [] {}); });
        visualiza();
        EXPECT_EQ(caixas.pendingAnswers(), 0u);
    }
    // The readings each master row sees through the link: "opening:sequence-side".
    QStringList linkedReadings() {
        // Moving the master changes which detail rows are visible, so the detail has to go back to
        // its first row for every master row. Without the link each opening would list the
        // readings of all of them.
        QStringList readings;
        data::ClientDataSet& master = form.relatorio();
        data::ClientDataSet& detail = form.relatorioItem();
        for (master.first(); !master.eof(); master.next()) {
            for (detail.first(); !detail.eof(); detail.next())
                readings << master.fieldByName(QStringLiteral("ID_HISTORICO_ABERTURA_CAMARA")).asString() +
                                QLatin1Char(':') +
                                detail.fieldByName(QStringLiteral("SEQUENCIA_ABATE")).asString();
        }
        return readings;
    }
};

TEST_F(R10FormRun, FetchesOneMasterRowPerOpeningAndLinksEachToItsOwnReadings) {
    prepareDay();
    runAndClosePreview();
    EXPECT_TRUE(caixas.messages().empty());
    EXPECT_EQ(masterColumn("ID_HISTORICO_ABERTURA_CAMARA"), (QStringList{"1001", "1002", "1003"}));
    // Openings 1002 and 1003 are of the same chamber, so a count by chamber would show 2 for both
    // instead of 1 each.
    EXPECT_EQ(masterColumn("TOTAL_CABECAS_CAMARA"), (QStringList{"3", "1", "1"}));  // each opening's own
    EXPECT_EQ(masterColumn("SITUACAO_FILTRO"), (QStringList{"Todas", "Todas", "Todas"}));
    EXPECT_EQ(masterColumn("DESC_MATURACA"), (QStringList{"SEM MATURAÇÃO", "SEM MATURAÇÃO", "MATURAÇÃO"}));
    EXPECT_EQ(masterColumn("SIF").first(),
              QStringLiteral("Serviço de Inspeção Federal - 1234 - ARAGUAINA-TO"));
    // By sequence, then side: not by lot.
    EXPECT_EQ(linkedReadings(),
              (QStringList{"1001:101-A", "1001:101-B", "1001:102-A", "1001:102-B", "1001:103-A", "1001:103-B",
                           "1002:104-A", "1002:104-B", "1003:105-A", "1003:105-B"}));
    EXPECT_EQ(form.listaCamaraFiltro, QStringLiteral("<Todas>"));
}

TEST_F(R10FormRun, SituationAndDestinationFiltersReachBothStatements) {
    prepareDay();
    control<ui::RadioGroup>("rgSituacao")->setItemIndex(1);
    runAndClosePreview();
    EXPECT_EQ(masterColumn("SITUACAO_FILTRO"), (QStringList{QStringLiteral("Não Conforme")}));
    // Only animal 103 is left, so the filter on the situation narrows the detail as well as the
    // master.
    EXPECT_EQ(linkedReadings(), (QStringList{"1001:103-A", "1001:103-B"}));

    // Animal 102's sides have different origins: the master takes the opening for side A's origin, the
    // detail shows the side whose own origin passes.
    control<ui::RadioGroup>("rgSituacao")->setItemIndex(2);
    field("edtDestinos")->setPlainText(QStringLiteral("CHN\nMI"));
    runAndClosePreview();
    EXPECT_EQ(masterColumn("ID_HISTORICO_ABERTURA_CAMARA"), (QStringList{"1001", "1002"}));
    // 101 and 102-A drop out, and so does 1003 with both sides of 105. 102-B stays without its
    // other side, because the detail tests each side by itself.
    EXPECT_EQ(linkedReadings(),
              (QStringList{"1001:102-B", "1001:103-A", "1001:103-B", "1002:104-A", "1002:104-B"}));
    EXPECT_EQ(form.listaProcedenciaFiltro, QStringLiteral("CHN, MI"));
}

TEST_F(R10FormRun, ASecondRunWithAnotherLineShowsOnlyItsOwnRows) {
    prepareDay();
    runAndClosePreview();
    chooseLine(20);
    runAndClosePreview();
    EXPECT_EQ(masterColumn("ID_HISTORICO_ABERTURA_CAMARA"), (QStringList{"2001"}));
    // Animal 202 has a reading for side A only, so sides need not come in pairs.
    EXPECT_EQ(linkedReadings(), (QStringList{"2001:201-A", "2001:201-B", "2001:202-A"}));
}

TEST_F(R10FormRun, ThePreviewIsReleasedWhenItEnds) {
    prepareDay();
    runAndClosePreview();
    // Checked as soon as the click returns, without processing events, so the preview has to be
    // gone by the end of the run. The second check covers dialogs of any name at any depth below
    // the form.
    EXPECT_TRUE(form.findChildren<QDialog*>(QStringLiteral("CF_Preview7")).isEmpty());
    EXPECT_EQ(form.findChildren<QDialog*>().size(), 0);
}

}  // namespace
}  // namespace r10::ph_record
