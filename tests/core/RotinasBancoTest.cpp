// The shared database routines on a real plant database: server clock, company logo and the
// staging list protocol of QUIRA.CLAUSULA_IN.
#include "core/U_RotinasBanco.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>

#include "core/CoreError.h"
#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldValue.h"
#include "platform/data/Query.h"
#include "tests/core/CoreDatabase.h"
#include "tests/support/LocalTimeZone.h"

namespace r10::core {
namespace {

using test::plant;
using test::run;

// Gives each test a library of its own with an open session on company 1. Tests that need a closed
// connection close it themselves.
class RotinasBancoTest : public testing::Test {
protected:
    // The login parameters have to be stored before open(), which reads them and runs the
    // session's set-up.
    void SetUp() override {
        test::login(library, QStringLiteral("1"));
        library.DBXConnection.open();
    }

    // The rows staged under `chave` as (NUMERO, DATA, CARACTER), in insertion order.
    std::vector<std::array<QVariant, 3>> staged(int chave) {
        // Reads through the same connection that staged the rows. The statement has no ORDER BY,
        // so the order is the one in which the plant database returns them.
        data::Query query;
        query.setConnection(&library.DBXConnection);
        query.setText(
            QStringLiteral("SELECT NUMERO, DATA, CARACTER FROM QUIRA.CLAUSULA_IN WHERE CHAVE = :CHAVE"));
        query.paramByName(QStringLiteral("CHAVE")).setValue(chave);
        query.open();
        std::vector<std::array<QVariant, 3>> rows;
        for (int row = 0; row < query.recordCount(); ++row)
            rows.push_back({query.value(row, 0), query.value(row, 1), query.value(row, 2)});
        return rows;
    }

    TGlobal_Library library{test::plantConfiguration()};
    // A short name for the library's connection. It must stay declared after `library`, because
    // members are initialised in the order of declaration.
    data::Connection& connection = library.DBXConnection;
};

// The values 0, 1 and 2 are positions in the arrays staged() returns, so they must follow the
// order of its SELECT list.
enum Column { Numero, Data, Caracter };

// A value to stage, the one column that must receive it, and what that column must give back.
// Numbers come back as double whatever kind went in: the short -7 is read as -7.0.
struct StagedCase {
    const char* name;
    QVariant value;
    Column column;
    QVariant stored;
};

// Stages one value of each accepted kind and checks the whole row, so a value that also landed in
// a second column would be noticed.
TEST_F(RotinasBancoTest, InsereClausulaInStagesEachAcceptedKindInItsColumn) {
    const QDateTime abate = data::calendarDateTime(QDate(2026, 12, 5), QTime(14, 30, 15));
    const StagedCase cases[]{
        {"short", QVariant::fromValue<short>(-7), Numero, -7.0},
        {"int", 42, Numero, 42.0},
        {"float", 1.5f, Numero, 1.5},
        {"double", 2.25, Numero, 2.25},
        {"uchar", QVariant::fromValue<uchar>(200), Numero, 200.0},
        {"date-time", abate, Data, abate},
        {"date", QDate(2026, 12, 5), Data, data::calendarDateTime(QDate(2026, 12, 5))},
        {"text", QStringLiteral("UE"), Caracter, QStringLiteral("UE")},
        {"accented text", QStringLiteral("União"), Caracter, QStringLiteral("União")},
        {"8-bit text", QByteArray("CHN"), Caracter, QStringLiteral("CHN")},
    };
    // Increased before each use, so the cases take the keys 101, 102 and so on, and the single-row
    // check is not disturbed by the rows of earlier cases.
    int chave = 100;
    for (const StagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        InsereClausulaIn(connection, ++chave, c.value);
        const auto rows = staged(chave);
        ASSERT_EQ(rows.size(), 1u);
        // A NULL column is read as an invalid QVariant, which the two columns the value does not
        // belong to must give.
        for (int column = Numero; column <= Caracter; ++column) {
            if (column == c.column)
                EXPECT_EQ(rows[0][column], c.stored);
            else
                EXPECT_FALSE(rows[0][column].isValid()) << "column " << column;
        }
    }
}

// On a workstation whose zone began summer time at midnight, that day has no local midnight: the date a
// person types, and a date-time read from a field, are still staged as that day and time.
TEST_F(RotinasBancoTest, InsereClausulaInStagesTheDayWhoseLocalMidnightDoesNotExist) {
    const struct {
        const char* zone;
        QVariant value;
        QDateTime stored;
    } cases[]{
        {"America/Sao_Paulo", QDate(2018, 11, 4), data::calendarDateTime(QDate(2018, 11, 4))},
        {"America/Sao_Paulo", data::calendarDateTime(QDate(2018, 11, 4), QTime(0, 30)),
         data::calendarDateTime(QDate(2018, 11, 4), QTime(0, 30))},
        {"America/Santiago", QDate(2026, 9, 6), data::calendarDateTime(QDate(2026, 9, 6))},
    };
    int chave = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.stored.toString("dd/MM/yyyy hh:mm").toStdString());
        // Replaces the process's zone for both the staging and the reading back, since either
        // conversion could shift a time that does not exist locally.
        const r10::test::LocalTimeZone zone(c.zone);
        InsereClausulaIn(connection, ++chave, c.value);
        const auto rows = staged(chave);
        ASSERT_EQ(rows.size(), 1u);
        // Compares the written-out day and time, because they are what must survive. A shift over
        // the missing midnight would show here as 01:00 or as the day before.
        EXPECT_EQ(rows[0][Data].toDateTime().toString("dd/MM/yyyy hh:mm:ss").toStdString(),
                  c.stored.toString("dd/MM/yyyy hh:mm:ss").toStdString());
    }
}

// Kinds that Qt could convert to a number, such as bool, uint and long long, are refused like the
// rest: acceptance goes by the exact type of the value. Dates and date-times of an accepted type
// are refused too when they are invalid.
TEST_F(RotinasBancoTest, InsereClausulaInRefusesEveryOtherKindAndStagesNothing) {
    const std::pair<const char*, QVariant> cases[]{
        {"invalid", QVariant()},
        {"bool", true},
        {"signed char", QVariant::fromValue<signed char>(1)},
        {"char", QVariant::fromValue<char>('a')},
        {"ushort", QVariant::fromValue<ushort>(1)},
        {"uint", QVariant::fromValue<uint>(1)},
        {"long", QVariant::fromValue<long>(1)},
        {"long long", QVariant::fromValue<qlonglong>(1)},
        {"unsigned long long", QVariant::fromValue<qulonglong>(1)},
        {"string list", QStringList{QStringLiteral("UE")}},
        {"variant list", QVariantList{1}},
        {"invalid date-time", QDateTime()},
        {"invalid date", QDate()},
        {"time", QTime(10, 0)},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        try {
            // One key serves for all the cases, because a refused value must leave no row; a row
            // staged by mistake would also fail the cases after it.
            InsereClausulaIn(connection, 200, value);
            ADD_FAILURE() << "no error";
        } catch (const CoreError& error) {
            // Compared in full, as the message is the same for each refused kind.
            EXPECT_STREQ(error.what(), "Tipo de dado inválido!");
        }
        EXPECT_TRUE(staged(200).empty());
    }
}

// A value its column cannot hold is the database's refusal, passed on as Oracle words it; what the list
// held before stays staged.
TEST_F(RotinasBancoTest, InsereClausulaInPassesOnTheRefusalOfAValueItsColumnCannotHold) {
    const struct {
        const char* name;
        int chave;
        QVariant value;
        const char* error;
    } cases[]{
        {"text beyond CARACTER's 4000 characters", 500, QString(5000, QLatin1Char('x')),
         "ORA-12899: value too large for column \"QUIRA\".\"CLAUSULA_IN\".\"CARACTER\" (actual: 5000, "
         "maximum: "
         "4000)"},
        {"accented text beyond 4000 characters", 500, QString(4001, QChar(0xE7)),
         "ORA-12899: value too large for column \"QUIRA\".\"CLAUSULA_IN\".\"CARACTER\" (actual: 4001, "
         "maximum: "
         "4000)"},
        {"a key beyond CHAVE's six digits", 1234567, 7,
         "ORA-01438: value larger than specified precision allowed for this column"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list the case writes to. For the seven-digit key 1234567 this also shows
        // that clearing accepts a key that staging refuses.
        LimpaClausulaIn(connection, c.chave);
        // A good row staged first under 500, whatever key the case uses. Finding it alone
        // afterwards shows that the failed insert neither removed it nor added another.
        InsereClausulaIn(connection, 500, QStringLiteral("UE"));
        try {
            InsereClausulaIn(connection, c.chave, c.value);
            ADD_FAILURE() << "no error";
        } catch (const plantdb::DatabaseError& error) {
            EXPECT_EQ(error.code() + ": " + error.message(), c.error);
        }
        const auto rows = staged(500);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][Caracter], QStringLiteral("UE"));
        LimpaClausulaIn(connection, 500);
    }
    // The limit itself is accepted. Each ç takes two bytes in UTF-8, so 4000 of them are 8000
    // bytes: the column counts characters, which is also why the refused text above reports 4001
    // and not 8002.
    InsereClausulaIn(connection, 501, QString(4000, QChar(0xE7)));
    ASSERT_EQ(staged(501).size(), 1u);
    EXPECT_EQ(staged(501)[0][Caracter].toString().size(), 4000);
}

// The list is not a set: staging a value again adds a second row instead of being ignored or
// refused.
TEST_F(RotinasBancoTest, InsereClausulaInStagesTheSameValueTwice) {
    InsereClausulaIn(connection, 300, 7);
    InsereClausulaIn(connection, 300, 7);
    const auto rows = staged(300);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][Numero], 7.0);
    EXPECT_EQ(rows[1][Numero], 7.0);
}

TEST_F(RotinasBancoTest, InsereClausulaInOnAClosedConnectionRaises) {
    library.DBXConnection.close();
    EXPECT_THROW(InsereClausulaIn(connection, 1, 7), data::DataError);
}

TEST_F(RotinasBancoTest, LimpaClausulaInClearsOneListOnly) {
    // Clearing a list that has no rows is not an error, so a caller can clear before staging
    // without checking first.
    EXPECT_NO_THROW(LimpaClausulaIn(connection, 400));
    EXPECT_TRUE(staged(400).empty());

    InsereClausulaIn(connection, 400, QStringLiteral("UE"));
    InsereClausulaIn(connection, 400, QStringLiteral("CHN"));
    // A neighbouring key that must keep its row when list 400 is cleared.
    InsereClausulaIn(connection, 401, QStringLiteral("MI"));
    LimpaClausulaIn(connection, 400);
    EXPECT_TRUE(staged(400).empty());
    ASSERT_EQ(staged(401).size(), 1u);
    EXPECT_EQ(staged(401)[0][Caracter], QStringLiteral("MI"));
}

// Puts the server's clock off for one test, and back afterwards.
class ClockOffset {
public:
    // Sets the offset in the plant file through a separate database object, so sessions that are
    // already open on the plant see it too.
    explicit ClockOffset(long long seconds) {
        plantdb::Database(plant().path()).setClockOffsetSeconds(seconds);
    }
    // Goes back to 0 and not to the offset found before, so two of these objects must not be
    // nested.
    ~ClockOffset() { plantdb::Database(plant().path()).setClockOffsetSeconds(0); }
    ClockOffset(const ClockOffset&) = delete;
    ClockOffset& operator=(const ClockOffset&) = delete;
};

// Takes the local time just before and just after the call and expects the server's answer between
// the two, moved by the offset. No fixed time is needed, and a slow run only widens the interval.
TEST_F(RotinasBancoTest, DataHoraServidorIsTheServerClock) {
    // The times compared here count days, so one second is 1/86400. The offset of five hours is
    // 18000 seconds, or about 0.208 days, and the one of minus three days is exactly -3.
    constexpr double second = 1.0 / 86400;
    for (const long long offset : {0LL, 5LL * 3600, -3LL * 86400}) {
        SCOPED_TRACE(offset);
        // Lives for one turn of the loop, so the next offset starts from a clock that has been put
        // back.
        const ClockOffset clock(offset);
        const double before = data::daysFromDateTime(QDateTime::currentDateTime());
        const double servidor = DataHoraServidor(connection);
        const double after = data::daysFromDateTime(QDateTime::currentDateTime());
        // The server's DATE drops the fraction of a second.
        EXPECT_GE(servidor, before + static_cast<double>(offset) * second - second);
        EXPECT_LE(servidor, after + static_cast<double>(offset) * second);
    }
}

TEST_F(RotinasBancoTest, DataHoraServidorOnAClosedConnectionRaises) {
    library.DBXConnection.close();
    EXPECT_THROW(DataHoraServidor(connection), data::DataError);
}

// Encodes the image in memory as a file of the given format, which is what the LOGOTIPO column
// holds. The same picture can so be stored as a bitmap or as a PNG.
QByteArray imageFile(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void putCompany(data::Connection& connection, int company, const QVariant& logotipo) {
    // Removes the company first, so the helper can be called for a number that already has a row
    // and still leaves exactly one.
    run(connection, QStringLiteral("DELETE QUIRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :C"), {"C", company});
    run(connection,
        QStringLiteral(
            "INSERT INTO QUIRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (:C, 'TESTE', "
            ":L)"),
        {"C", company, "L", logotipo});
}

TEST_F(RotinasBancoTest, LogotipoEmpresaIsTheCompanyBitmap) {
    // Differs from the fixture's logo in size, and has one yellow pixel in the bottom right
    // corner. An image read upside down or mirrored would show it elsewhere, which a plain green
    // one would not reveal.
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(QColor(0, 128, 0));
    small.setPixel(2, 1, qRgb(255, 255, 0));
    putCompany(connection, 41, imageFile(small, "BMP"));

    // LogotipoEmpresa gets the connection alone, so the company it reads is the session's. Setting
    // 1 first and 41 later shows that it follows the switch.
    library.SetEmpresa(1);  // the fixture's 2 x 1 logo: red, blue
    const auto fixtureLogo = LogotipoEmpresa(connection);
    ASSERT_NE(fixtureLogo, nullptr);
    EXPECT_EQ(fixtureLogo->size(), QSize(2, 1));
    EXPECT_EQ(fixtureLogo->pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(fixtureLogo->pixel(1, 0), qRgb(0, 0, 255));

    library.SetEmpresa(41);
    const auto savedLogo = LogotipoEmpresa(connection);
    ASSERT_NE(savedLogo, nullptr);
    EXPECT_EQ(savedLogo->size(), QSize(3, 2));
    EXPECT_EQ(savedLogo->pixel(0, 0), qRgb(0, 128, 0));
    EXPECT_EQ(savedLogo->pixel(2, 1), qRgb(255, 255, 0));
}

TEST_F(RotinasBancoTest, LogotipoEmpresaGivesNothingForEveryFailure) {
    // Starts with the two letters that open a bitmap file, so a check of the signature alone would
    // let it through; the decoding has to fail.
    putCompany(connection, 42, QByteArray("BM this is not a bitmap"));
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(Qt::white);
    // A sound image that Qt can read, but stored as PNG: the logo has to be a bitmap file, so this
    // counts as a failure too.
    putCompany(connection, 43, imageFile(small, "PNG"));
    for (const auto& [name, company] :
         {std::pair{"logo NULL", 2}, std::pair{"no company row", 99}, std::pair{"corrupt bitmap", 42},
          std::pair{"not a bitmap file", 43}}) {
        SCOPED_TRACE(name);
        library.SetEmpresa(company);
        // A null pointer stands for each of these failures, and no exception may reach the caller,
        // whether the row, its logo or the image data is at fault.
        EXPECT_EQ(LogotipoEmpresa(connection), nullptr);
    }
    // A closed connection also gives a null pointer here, whereas InsereClausulaIn and
    // DataHoraServidor raise a DataError in the same situation.
    library.DBXConnection.close();
    EXPECT_EQ(LogotipoEmpresa(connection), nullptr);
}

}  // namespace
}  // namespace r10::core
