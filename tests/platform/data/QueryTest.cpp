// Queries on a real plant database file: parameters, typed fields, the type map rules.
#include "platform/data/Query.h"

#include <gtest/gtest.h>

#include "plantdb/DatabaseError.h"
#include "platform/data/DataError.h"
#include "tests/platform/data/PlantDatabase.h"
#include "tests/support/LocalTimeZone.h"
#include "tests/support/RowNames.h"

namespace r10::data {
namespace {

using test::run;

// Runs queries on a real database file and checks what comes back through typed fields, parameters
// and errors. The fixture opens a connection on a fresh file, ties one query to it and inserts two
// chambers. The tests then set a statement, give its parameters their values, open or execute it
// and read the fields by name. A second fixture builds on this one to store dates under several
// workstation time zones and follow them through reading and binding again.
class QueryTest : public testing::Test {
protected:
    void SetUp() override {
        // Configured before it is opened, because the settings include the handler that enables
        // the role once the connection is made.
        database.configure(connection, database.rolePassword());
        connection.open();
        query.setObjectName("Q_Teste");
        query.setConnection(&connection);
        const QString insert = QStringLiteral(
            "INSERT INTO QUIRA_MAT.CAMARA (ID_CAMARA, CODIGO_CAMARA, NUMERO_CAMARA, DESCRICAO, TIPO_CAMARA, "
            "ATIVO, "
            "CAPACIDADE_CABECAS) VALUES (:ID, :CODIGO, :NUMERO, :DESCRICAO, 'C', :ATIVO, :CAPACIDADE)");
        // The id is too large for 32 bits, so reading it back whole shows that the field is really
        // 64 bits wide.
        run(connection, insert,
            {"ID", 9000000001LL, "CODIGO", 12, "NUMERO", 12, "DESCRICAO", "Resfriamento 12", "ATIVO", 1,
             "CAPACIDADE", 400});
        // The second chamber differs where the tests need it to: it is inactive, its capacity is
        // null, and its lower code is inserted last, so that ordering by code has something to do.
        run(connection, insert,
            {"ID", 2, "CODIGO", 3, "NUMERO", 3, "DESCRICAO", "Resfriamento 3", "ATIVO", 0, "CAPACIDADE", {}});
    }

    // Members are destroyed in reverse order: the query goes before its connection, and the
    // connection before the temporary folder that holds the file.
    test::PlantDatabase database;
    Connection connection;
    Query query;
};

// The name, type and size together make up the FieldDef expected for the first result column.
// Among the cases below only the text column has a size other than 0.
struct MapCase {
    const char* statement;
    const char* field;
    FieldType type;
    int size;
};

TEST_F(QueryTest, ResultFieldsFollowTheTypeMapRules) {
    // Whole numbers take the smallest type that fits their precision: 1 digit gives Int8, 4 give
    // Int16, 5 and 8 give Int32, and 10 give Int64. A scale, or no precision at all, gives Float.
    for (const MapCase& c : {
             MapCase{"SELECT ATIVO FROM QUIRA_MAT.CAMARA", "ATIVO", FieldType::Int8, 0},  // NUMBER(1)
             MapCase{"SELECT NUMERO_CAMARA FROM QUIRA_MAT.CAMARA", "NUMERO_CAMARA", FieldType::Int16,
                     0},  // (4)
             MapCase{"SELECT CAPACIDADE_CABECAS FROM QUIRA_MAT.CAMARA", "CAPACIDADE_CABECAS",
                     FieldType::Int32, 0},  // NUMBER(5)
             MapCase{"SELECT CODIGO_ENTIDADE FROM QUIRA_VEN.ENTIDADE", "CODIGO_ENTIDADE", FieldType::Int32,
                     0},  // NUMBER(8)
             MapCase{"SELECT ID_CAMARA FROM QUIRA_MAT.CAMARA", "ID_CAMARA", FieldType::Int64,
                     0},  // NUMBER(10)
             MapCase{"SELECT VALOR_PH FROM QUIRA_PEC.HISTORICO_ABERTURA_CAMARA_ITEM", "VALOR_PH",
                     FieldType::Float, 0},                                                    // NUMBER(4,2)
             MapCase{"SELECT NUMERO FROM QUIRA.CLAUSULA_IN", "NUMERO", FieldType::Float, 0},  // NUMBER
             MapCase{"SELECT DATA FROM QUIRA.CLAUSULA_IN", "DATA", FieldType::DateTime, 0},   // DATE
             MapCase{"SELECT DESCRICAO FROM QUIRA_MAT.CAMARA", "DESCRICAO", FieldType::String,
                     60},  // VARCHAR2(60)
             MapCase{"SELECT LOGOTIPO FROM QUIRA_FIS.EMPRESA", "LOGOTIPO", FieldType::Blob, 0},
         }) {
        // On the first pass the query has not been opened yet, so close() must also accept a
        // closed query.
        query.close();
        query.setText(c.statement);
        query.open();
        EXPECT_EQ(query.fields().at(0), (FieldDef{c.field, c.type, c.size})) << c.statement;
    }
}

TEST_F(QueryTest, RowsAreReadThroughTypedFieldsByNameWithoutCase) {
    query.setSql({"SELECT CODIGO_CAMARA, DESCRICAO, CAPACIDADE_CABECAS, ID_CAMARA", "  FROM QUIRA_MAT.CAMARA",
                  " ORDER BY CODIGO_CAMARA"});
    // The lines are joined with a line feed between them and none after the last, and their
    // leading spaces are kept.
    EXPECT_EQ(
        query.text(),
        "SELECT CODIGO_CAMARA, DESCRICAO, CAPACIDADE_CABECAS, ID_CAMARA\n  FROM QUIRA_MAT.CAMARA\n ORDER BY "
        "CODIGO_CAMARA");
    query.open();
    QStringList seen;
    for (query.first(); !query.eof(); query.next()) {
        seen.append(query.fieldByName("descricao").asString() + "|" +
                    query.fieldByName("Codigo_Camara").asString() + "|" +
                    (query.fieldByName("CAPACIDADE_CABECAS").isNull() ? "null" : "set"));
    }
    // The order is numeric, 3 before 12; sorted as text, 12 would come first.
    EXPECT_EQ(seen, (QStringList{"Resfriamento 3|3|null", "Resfriamento 12|12|set"}));
    // The loop has run past the last row, yet the fields still read that row, which is chamber 12.
    EXPECT_EQ(query.fieldByName("ID_CAMARA").asInteger(), 9000000001LL);
    EXPECT_THROW(query.fieldByName("NAO_EXISTE"), DataError);
    EXPECT_THROW(query.fieldByName("DESCRICAO").setValue("x"), DataError);  // read-only
}

TEST_F(QueryTest, TypedParametersRoundTrip) {
    const QDateTime stamp(QDate(2026, 12, 5), QTime(14, 30, 15));
    // A column name cannot be a bound parameter, so arg() puts it into the statement and only the
    // values are bound.
    const QString insert = "INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , %1 ) VALUES ( :CHAVE , :DADOS )";
    run(connection, insert.arg("NUMERO"), {"CHAVE", 7, "DADOS", 5.75});
    run(connection, insert.arg("NUMERO"), {"CHAVE", 7, "DADOS", 3});
    run(connection, insert.arg("DATA"), {"CHAVE", 7, "DADOS", stamp});
    // A date without a time is stored as midnight, and midnight reads back as the date alone.
    run(connection, insert.arg("DATA"), {"CHAVE", 7, "DADOS", QDate(2026, 12, 6)});
    run(connection, insert.arg("CARACTER"), {"CHAVE", 7, "DADOS", "Câmara"});

    query.setText("SELECT NUMERO, DATA, CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave");
    // The statement spells the parameter :Chave; names are matched without regard to case.
    query.paramByName("CHAVE").setValue(7);
    query.open();
    ASSERT_EQ(query.recordCount(), 5);
    QStringList rows;
    for (query.first(); !query.eof(); query.next()) {
        rows.append(query.fieldByName("NUMERO").asString() + "|" + query.fieldByName("DATA").asString() +
                    "|" + query.fieldByName("CARACTER").asString());
    }
    // The statement has no ORDER BY, so the rows are sorted here. Each row fills one of the three
    // columns and its nulls read as empty text; the bar sorts after the digits, which puts the two
    // numbers first.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"3||", "5.75||", "|05/12/2026 14:30:15|", "|06/12/2026|", "||Câmara"}));
}

TEST_F(QueryTest, TextsThatRepeatAndTextsThatDoNotReadBackAsStored) {
    // More texts that never repeat than a column shares, between texts that repeat in every fourth row.
    QStringList stored;
    // Of the 120 rows, 30 carry the repeated text, 10 carry a null QString (multiples of 9 that
    // are not multiples of 4) and 80 carry a text of their own.
    for (int i = 0; i < 120; ++i) {
        const QString text = i % 4 == 0   ? QStringLiteral("Câmara fria")
                             : i % 9 == 0 ? QString()
                                          : QStringLiteral("Lote %1 ç").arg(i);
        run(connection, "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (9, :N, :T)",
            {"N", i, "T", text});
        stored.append(text);
    }
    // Ordered by the loop counter stored in NUMERO, so the texts come back in the order of the
    // list they are compared with.
    query.setText("SELECT CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY NUMERO");
    query.open();
    QStringList read;
    for (query.first(); !query.eof(); query.next())
        read.append(query.fieldByName("CARACTER").isNull() ? QString()
                                                           : query.fieldByName("CARACTER").asString());
    EXPECT_EQ(read, stored);
}

TEST_F(QueryTest, BinaryParameterAndField) {
    // The length is given because the bytes contain a zero; without it the QByteArray would stop
    // after BM.
    run(connection, "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (:C, :L)",
        {"C", 1, "L", QByteArray("BM\x00\x01", 4)});
    query.setText("SELECT LOGOTIPO FROM QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C");
    // A floating-point value is bound to the whole-number key and must still find the row.
    query.paramByName("c").setValue(1.0);
    query.open();
    EXPECT_EQ(query.fieldByName("LOGOTIPO").asBytes(), QByteArray("BM\x00\x01", 4));
}

TEST_F(QueryTest, ParametersFoundOutsideLiteralsAndBoundOnceForEveryUse) {
    query.setText(
        "SELECT ':NAO' T /* :NEM */ FROM QUIRA_MAT.CAMARA WHERE CODIGO_CAMARA = :codigo OR NUMERO_CAMARA = "
        ":CODIGO");
    // The colon names inside the quoted text and the comment are not parameters, and the two
    // spellings of the real one count as one, which keeps the spelling met first.
    ASSERT_EQ(query.params().size(), 1u);
    EXPECT_EQ(query.params()[0].name(), "codigo");
    query.paramByName("CODIGO").setValue(3);
    query.open();
    EXPECT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName("T").asString(), ":NAO");
}

TEST_F(QueryTest, ParameterValuesSurviveLineChangesThatKeepTheirName) {
    query.setSql({"SELECT CODIGO_CAMARA FROM QUIRA_MAT.CAMARA", "WHERE ATIVO = :ATIVO"});
    query.paramByName("ATIVO").setValue(1);
    QStringList lines = query.sql();
    lines.append("AND DESCRICAO LIKE :TEXTO");
    // New lines mean a new parameter list, into which values are carried over by name: ATIVO keeps
    // its 1, and the added TEXTO starts without a value.
    query.setSql(lines);
    EXPECT_TRUE(query.paramByName("ativo").isAssigned());
    EXPECT_FALSE(query.paramByName("TEXTO").isAssigned());
    EXPECT_THROW(query.open(), DataError);  // :TEXTO has no value
    query.paramByName("TEXTO").setValue("Resfriamento%");
    query.open();
    // The text pattern fits both chambers, so getting 12 shows that the value kept for ATIVO was
    // really bound.
    EXPECT_EQ(query.fieldByName("CODIGO_CAMARA").asInteger(), 12);

    lines.removeLast();
    query.setSql(lines);  // closes the query
    EXPECT_FALSE(query.isActive());
    EXPECT_THROW(query.paramByName("TEXTO"), DataError);
}

TEST_F(QueryTest, MisuseIsRefusedAndDatabaseErrorsPassThrough) {
    query.setText("SELECT 1 N FROM DUAL WHERE 1 = :P");
    // A boolean is not accepted as a parameter value, so the refusal comes on setting it and not
    // on opening.
    EXPECT_THROW(query.paramByName("P").setValue(true), DataError);
    EXPECT_THROW(query.paramByName("Q"), DataError);

    query.setText("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave");
    query.paramByName("Chave").setValue(7);
    run(connection, "INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 7 , 1 )");
    EXPECT_THROW(query.open(), DataError);  // returns no rows: refused before it runs
    query.setText("SELECT COUNT(*) N FROM QUIRA.CLAUSULA_IN");
    query.open();
    // The inserted row is still there, which proves that the refused DELETE did not run.
    EXPECT_EQ(query.fieldByName("N").asInteger(), 1);

    // Field names are matched without case, so A and a would be the same field. The failed opening
    // must leave the query closed.
    query.setText("SELECT 1 A, 2 a FROM DUAL");
    EXPECT_THROW(query.open(), DataError);  // two fields of one name
    EXPECT_FALSE(query.isActive());

    query.setText("SELECT * FROM QUIRA.NAO_EXISTE");
    // A try block is used because the error's code has to be read. The database's own exception
    // must arrive as it is, not turned into a DataError.
    try {
        query.open();
        FAIL() << "no error";
    } catch (const plantdb::DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-00942");
    }
}

TEST_F(QueryTest, ExecuteGivesTheRowsChanged) {
    const QString insert = "INSERT INTO QUIRA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )";
    run(connection, insert, {"CHAVE", 4, "DADOS", 1});
    run(connection, insert, {"CHAVE", 4, "DADOS", 1});
    query.setText("DELETE QUIRA.CLAUSULA_IN WHERE CHAVE = :Chave");
    query.paramByName("Chave").setValue(4);
    EXPECT_EQ(query.execute(), 2);
    // The parameter keeps its value between runs. The second run finds nothing left to delete,
    // which is a count of 0 and not an error.
    EXPECT_EQ(query.execute(), 0);
}

// A date-time stored on a workstation set to `zone`, where local time makes it awkward: a midnight that
// does not exist, a time inside the hour summer time skips, an hour that repeats when it ends.
struct CalendarCase {
    const char* name;
    const char* zone;
    QDate date;
    QTime time;
    const char* text;  // as the field reads as text
};

void PrintTo(const CalendarCase& row, std::ostream* out) {
    *out << row.name;
}

// Adds the parameter to the query fixture, whose SetUp has already opened the connection by the
// time the test body changes the time zone.
class CalendarDateTest : public QueryTest, public testing::WithParamInterface<CalendarCase> {};

// Stored as the database writes a date (TO_DATE), read back through the field, then bound again as the
// report binds what it read (the field's value) and as the form binds its date (a QDate): every step keeps
// the same day and time, and finds the row.
TEST_P(CalendarDateTest, DatesKeepTheirDayAndTimeInTheWorkstationsZone) {
    const CalendarCase& row = GetParam();
    // Held in a named variable so that it lasts to the end of the test; a temporary would be gone
    // after this line.
    const r10::test::LocalTimeZone zone(row.zone);
    // Built in UTC, where every day and time exists. In local time Qt could move a skipped
    // midnight before it was even written out as text.
    const QDateTime stored(row.date, row.time, Qt::UTC);
    run(connection,
        "INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, DATA) VALUES (8, TO_DATE(:TEXTO, 'DD/MM/YYYY HH24:MI:SS'))",
        {"TEXTO", stored.toString("dd/MM/yyyy hh:mm:ss")});

    query.setText("SELECT DATA FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 8");
    query.open();
    const Field data = query.fieldByName("DATA");
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(data.asDateTime().date(), row.date);
    EXPECT_EQ(data.asDateTime().time(), row.time);
    EXPECT_EQ(data.asString(), row.text);
    // Taken as the field gives it, with no conversion, because this is the form in which the value
    // is bound again below.
    const QVariant read = data.value();

    // Uses a query of its own for each count, so the one being read stays open. The comparison is
    // exact: a value shifted by an hour or a day on its way through binding would count 0.
    const auto countOn = [&](const QVariant& value) {
        Query count;
        count.setConnection(&connection);
        count.setText("SELECT COUNT(*) N FROM QUIRA.CLAUSULA_IN WHERE CHAVE = 8 AND DATA = :DATA");
        count.paramByName("DATA").setValue(value);
        count.open();
        return count.fieldByName("N").asInteger();
    };
    EXPECT_EQ(countOn(read), 1);
    // A QDate binds as midnight, so it can equal the stored value only in the cases without a time
    // of day.
    if (row.time == QTime(0, 0)) {
        EXPECT_EQ(countOn(row.date), 1);
    }
}

// In Sao Paulo the clocks went from 00:00 to 01:00 on 4 November 2018, so neither midnight nor
// 00:30:15 existed that day. On 17 February 2018 they went back from midnight to 23:00, so 23:30
// came twice. The UTC row is the plain case without a clock change.
INSTANTIATE_TEST_SUITE_P(
    Zones, CalendarDateTest,
    testing::Values(CalendarCase{"Sao Paulo, the day summer time began at midnight", "America/Sao_Paulo",
                                 QDate(2018, 11, 4), QTime(0, 0), "04/11/2018"},
                    CalendarCase{"Sao Paulo, inside the hour summer time skipped", "America/Sao_Paulo",
                                 QDate(2018, 11, 4), QTime(0, 30, 15), "04/11/2018 00:30:15"},
                    CalendarCase{"Sao Paulo, the hour that repeated when summer time ended",
                                 "America/Sao_Paulo", QDate(2018, 2, 17), QTime(23, 30),
                                 "17/02/2018 23:30:00"},
                    CalendarCase{"Santiago, the day summer time begins at midnight", "America/Santiago",
                                 QDate(2026, 9, 6), QTime(0, 0), "06/09/2026"},
                    CalendarCase{"UTC", "UTC", QDate(2026, 12, 5), QTime(14, 30, 15), "05/12/2026 14:30:15"}),
    r10::test::RowName());

}  // namespace
}  // namespace r10::data
