// The table model that grids use to show a dataset.
#include "platform/data/DataSetModel.h"

#include <gtest/gtest.h>

#include "tests/platform/data/InMemory.h"

namespace r10::data {
namespace {

using test::appendRow;

// The lookup dialog's rows: a SEL check column, then data columns.
class DataSetModelTest : public testing::Test {
protected:
    void SetUp() override {
        rows.addFieldDef("SEL", FieldType::Float);
        rows.addFieldDef("CODIGO", FieldType::Int32);
        rows.addFieldDef("DESCRICAO", FieldType::String, 60);
        rows.addFieldDef("DATA", FieldType::DateTime);
        rows.createDataSet();
        appendRow(rows, {0.0, 12, "Câmara 12", QDateTime(QDate(2026, 12, 5), QTime(0, 0))});
        appendRow(rows, {0.0, 3, {}, QDateTime(QDate(2026, 12, 5), QTime(7, 5, 9))});
        appendRow(rows, {1.0, 7, "Câmara 7", {}});
        // Connected after the rows are in, so resets caused by the set-up are not counted.
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }

    ClientDataSet rows;
    // Needs rows to be declared above it: the model takes its address, and is destroyed before it.
    DataSetModel model{&rows};
    int resets = 0;
};

TEST_F(DataSetModelTest, ShowsFieldsAsColumnsWithTheirText) {
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "DESCRICAO");
    EXPECT_EQ(model.index(0, 2).data().toString(), "Câmara 12");
    // A null field shows as empty text but has no edit value, so the two roles tell null apart
    // from a value.
    EXPECT_EQ(model.index(1, 2).data().toString(), "");
    // A time of exactly midnight is left out; any other time is shown with its seconds.
    EXPECT_EQ(model.index(0, 3).data().toString(), "05/12/2026");
    EXPECT_EQ(model.index(1, 3).data().toString(), "05/12/2026 07:05:09");
    EXPECT_EQ(model.index(2, 0).data().toString(), "1");
    // The edit role gives the field's own value, an integer, rather than its display text.
    EXPECT_EQ(model.index(0, 1).data(Qt::EditRole), QVariant(12));
    EXPECT_FALSE(model.index(1, 2).data(Qt::EditRole).isValid());
}

TEST_F(DataSetModelTest, CheckColumnShowsAndEditsItsNumericField) {
    // A numeric field alone does not make a check column; it has to be named, and the name ignores
    // case.
    EXPECT_FALSE(model.index(0, 0).flags().testFlag(Qt::ItemIsUserCheckable));
    model.setCheckField("sel");
    EXPECT_TRUE(model.index(0, 0).flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(model.index(0, 1).flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_EQ(model.index(2, 0).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(model.index(1, 0).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));

    // The value stored is 1.0, not the 2 that Qt::Checked stands for.
    EXPECT_TRUE(model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(model.setData(model.index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
    // The check column also takes a plain number through the edit role.
    EXPECT_TRUE(model.setData(model.index(0, 0), 1, Qt::EditRole));
    QList<double> sel;
    for (rows.first(); !rows.eof(); rows.next())
        sel.append(rows.fieldByName("SEL").asFloat());
    // In row order: set by the edit role, checked, unchecked.
    EXPECT_EQ(sel, (QList<double>{1.0, 1.0, 0.0}));
    // Moving the cursor in the loop posts a pending change, so this is the state after reading,
    // not straight after setData.
    EXPECT_EQ(rows.state(), DataSet::State::Browse);

    // Columns other than the check column are read-only through the model: setData returns false
    // and the field keeps its text.
    EXPECT_FALSE(model.setData(model.index(0, 2), "outra", Qt::EditRole));
    EXPECT_EQ(model.index(0, 2).data().toString(), "Câmara 12");
}

TEST_F(DataSetModelTest, TextFieldIsNotACheckColumn) {
    // Naming a text field is not an error; it just gives no check boxes, because the check needs a
    // numeric field.
    model.setCheckField("DESCRICAO");
    EXPECT_FALSE(model.index(0, 2).flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(model.setData(model.index(0, 2), Qt::Checked, Qt::CheckStateRole));
}

TEST_F(DataSetModelTest, FollowsTheDataSet) {
    QList<int> changedRows;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex&) { changedRows.append(from.row()); });

    // Rows count from 0, so this is the record with CODIGO 3.
    rows.moveTo(1);
    rows.edit();
    rows.fieldByName("DESCRICAO").setValue("Câmara 3");
    rows.post();
    // One signal for the whole edit: moving the cursor and setting the field add none of their
    // own.
    EXPECT_EQ(changedRows, QList<int>{1});
    EXPECT_EQ(model.index(1, 2).data().toString(), "Câmara 3");

    // Only the increase matters, as earlier steps may already have caused resets.
    const int before = resets;
    rows.setIndexFieldNames("CODIGO");
    EXPECT_GT(resets, before);
    // Sorted by CODIGO the rows are 3, 7, 12.
    EXPECT_EQ(model.index(0, 1).data().toString(), "3");

    appendRow(rows, {0.0, 1, "Câmara 1", {}});
    EXPECT_EQ(model.rowCount(), 4);
    // The appended row has the lowest CODIGO, so the index puts it at row 0 and not at the end.
    EXPECT_EQ(model.index(0, 2).data().toString(), "Câmara 1");

    rows.close();
    // A closed dataset leaves the model empty, columns included, rather than showing old rows.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

}  // namespace
}  // namespace r10::data
