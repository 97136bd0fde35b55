// Client datasets fed through providers by queries on a real plant database file.
#include "platform/data/DataSetProvider.h"

#include <gtest/gtest.h>

#include "platform/data/DataError.h"
#include "platform/data/Query.h"
#include "tests/platform/data/InMemory.h"
#include "tests/platform/data/PlantDatabase.h"

namespace r10::data {
namespace {

using test::column;
using test::run;

// A chain as the forms build it: query -> provider -> client dataset.
struct Chain {
    // The links are addresses of members of this same object. Members are destroyed in reverse
    // order, so the dataset goes before its provider, and the provider before its query.
    Chain(Connection& connection, const QString& text) {
        query.setConnection(&connection);
        query.setText(text);
        provider.setDataSet(&query);
        dataSet.setProvider(&provider);
    }
    Query query;
    DataSetProvider provider;
    ClientDataSet dataSet;
};

class ProviderTest : public testing::Test {
protected:
    void SetUp() override {
        database.configure(connection, database.rolePassword());
        connection.open();
        const QString chamber =
            "INSERT INTO QUIRA_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO, TIPO_CAMARA, "
            "ATIVO) "
            "VALUES (:ID, :ID, :ID, :DESCRICAO, 'C', 1)";
        // One :ID value fills the id, code and number columns, so chamber 12 can be found by any
        // of them.
        run(connection, chamber, {"ID", 12, "DESCRICAO", "Resfriamento 12"});
        run(connection, chamber, {"ID", 3, "DESCRICAO", "Resfriamento 3"});
        // Staged rows: lots (CARACTER) of each chamber (NUMERO), inserted out of order.
        const QString staged =
            "INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , NUMERO , CARACTER ) VALUES ( 9 , :CAMARA , :LOTE )";
        // Both the chambers and their lots are out of order here, so sorted lots in a result come
        // from the dataset's index and not from insertion.
        for (const auto& [chamberCode, lot] : std::initializer_list<std::pair<int, const char*>>{
                 {12, "L2"}, {3, "L9"}, {12, "L1"}, {3, "L4"}}) {
            run(connection, staged, {"CAMARA", chamberCode, "LOTE", lot});
        }
    }

    test::PlantDatabase database;
    Connection connection;
};

TEST_F(ProviderTest, OpeningRunsTheQueryWithTheParametersLastSet) {
    Chain chambers(connection,
                   "SELECT CODIGO_CAMARA, DESCRICAO FROM QUIRA_MAT.CAMARA WHERE CODIGO_CAMARA = :C");
    chambers.query.paramByName("C").setValue(3);
    chambers.dataSet.open();
    EXPECT_EQ(column(chambers.dataSet, "DESCRICAO"), QStringList{"Resfriamento 3"});
    // The size of 60 comes from the table column through the query and provider; the dataset
    // itself was given no field definitions.
    EXPECT_EQ(chambers.dataSet.fieldDefs().at(1), (FieldDef{"DESCRICAO", FieldType::String, 60}));
    EXPECT_FALSE(chambers.query.isActive());  // the provider closes its query again

    // A new parameter value does not reach rows already fetched. The dataset must be closed and
    // opened again for the query to run with 12.
    chambers.query.paramByName("C").setValue(12);
    chambers.dataSet.open();  // already open: the rows stay
    EXPECT_EQ(column(chambers.dataSet, "DESCRICAO"), QStringList{"Resfriamento 3"});
    chambers.dataSet.close();
    chambers.dataSet.open();
    EXPECT_EQ(column(chambers.dataSet, "DESCRICAO"), QStringList{"Resfriamento 12"});
}

TEST_F(ProviderTest, FetchedTextIsCutToTheColumnSizeWhenEdited) {
    Chain chambers(connection, "SELECT DESCRICAO FROM QUIRA_MAT.CAMARA WHERE CODIGO_CAMARA = 3");
    chambers.dataSet.open();
    chambers.dataSet.edit();
    // 70 characters go into a field of 60. The extra ten are dropped without an error, unlike an
    // integer out of range, which throws.
    chambers.dataSet.fieldByName("DESCRICAO").setValue(QString(70, QLatin1Char('x')));
    chambers.dataSet.post();
    EXPECT_EQ(chambers.dataSet.fieldByName("DESCRICAO").asString(), QString(60, QLatin1Char('x')));

    // Nothing is written back.
    Query check;
    // A separate query reads the table itself, since the dataset would only show its own edited
    // copy. post() ends the edit in memory and leaves the stored text as it was.
    check.setConnection(&connection);
    check.setText("SELECT DESCRICAO FROM QUIRA_MAT.CAMARA WHERE CODIGO_CAMARA = 3");
    check.open();
    EXPECT_EQ(check.fieldByName("DESCRICAO").asString(), "Resfriamento 3");
}

TEST_F(ProviderTest, MasterDetailOverQueriesFollowsTheMasterInIndexOrder) {
    Chain master(connection, "SELECT CODIGO_CAMARA FROM QUIRA_MAT.CAMARA ORDER BY DESCRICAO");
    Chain detail(connection, "SELECT NUMERO, CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 9");
    master.dataSet.open();
    // The detail is still closed, so the master fields may be named before the index that must
    // cover them. On an open dataset that order is refused.
    detail.dataSet.setMasterSource(&master.dataSet);
    detail.dataSet.setMasterFields("CODIGO_CAMARA");  // Int32 in the master, floating point in the detail
    detail.dataSet.setIndexFieldNames("NUMERO;CARACTER");
    detail.dataSet.open();

    QStringList walk;
    // Each step of the master narrows the detail's rows in memory to those whose NUMERO equals the
    // current CODIGO_CAMARA. The detail query has no such condition: it fetched the lots of both
    // chambers in one run.
    for (master.dataSet.first(); !master.dataSet.eof(); master.dataSet.next()) {
        walk.append(master.dataSet.fieldByName("CODIGO_CAMARA").asString() + ": " +
                    column(detail.dataSet, "CARACTER").join(","));
    }
    // The master is sorted as text, where "1" comes before "3", so chamber 12 leads. Within a
    // chamber CARACTER, the second index field, puts L1 before L2.
    EXPECT_EQ(walk, (QStringList{"12: L1,L2", "3: L4,L9"}));  // "Resfriamento 12" sorts first
}

TEST_F(ProviderTest, ProviderWithoutDataSetIsRefused) {
    DataSetProvider provider;
    ClientDataSet dataSet;
    // Attaching a provider that has no query is accepted; the error comes only when open() needs
    // rows from it.
    dataSet.setProvider(&provider);
    EXPECT_THROW(dataSet.open(), DataError);
}

}  // namespace
}  // namespace r10::data
