// Faults of the database file itself (a lock held too long, a full disk, a file that can no longer be
// written, a damaged file): each is an Oracle error of its own that names the file, never ORA-00600, which
// means a fault of the database's own code; also when a database routine's own statement meets the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>

#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/Session.h"
#include "tests/plantdb/session/WithoutChecksums.h"
#include "tests/support/OpenedConnections.h"
#include "tests/support/RowNames.h"

namespace plantdb {
namespace {

constexpr const char* kUser = "Teste";
constexpr const char* kPassword = "senha-do-teste";
constexpr const char* kSetRole = "SET ROLE QUIRA_USER IDENTIFIED BY \"Papel#2026\"";

std::string insertCompanyUser(int company) {
    return "INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TESTE', " +
           std::to_string(company) + ")";
}

// A plant database with one login and a few hundred rows, in a folder of its own.
class PlantFile {
public:
    PlantFile()
        : folder_(std::filesystem::temp_directory_path() /
                  ("plantdb-fault-" + std::to_string(std::random_device{}()))),
          path_((folder_ / "plant.db").string()) {
        std::filesystem::create_directories(folder_);
        Database::create(path_);
        Database database(path_);
        database.addUser(kUser, kPassword);
        database.setRolePassword("QUIRA_USER", "Papel#2026");
        auto session = login();
        session->startTransaction();
        for (int company = 1; company <= 300; ++company)
            session->execute(insertCompanyUser(company));
        session->commit();
    }
    ~PlantFile() { std::filesystem::remove_all(folder_); }
    PlantFile(const PlantFile&) = delete;
    PlantFile& operator=(const PlantFile&) = delete;

    const std::string& path() const { return path_; }

    std::unique_ptr<Session> login() const {
        auto session = std::make_unique<Session>(path_, kUser, kPassword);
        session->execute(kSetRole);
        return session;
    }

private:
    std::filesystem::path folder_;
    std::string path_;
};

struct FaultCase {
    const char* name;
    std::function<void(const PlantFile&)> fault;  // throws the fault's DatabaseError
    const char* code;
    const char* says;  // a part of the message besides the file's name
};

void PrintTo(const FaultCase& row, std::ostream* out) {
    *out << row.name;
}

class FileFault : public testing::TestWithParam<FaultCase> {};

TEST_P(FileFault, HasItsOwnCodeAndNamesTheFile) {
    const PlantFile file;
    try {
        GetParam().fault(file);
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), GetParam().code) << error.what();
        EXPECT_NE(error.message().find(file.path()), std::string::npos) << error.what();
        EXPECT_NE(error.message().find(GetParam().says), std::string::npos) << error.what();
    }
}

void writerWaitsForAnotherWriter(const PlantFile& file) {
    Database(file.path()).setLockWaitMilliseconds(200);
    auto holder = file.login();
    holder->startTransaction();
    holder->execute(insertCompanyUser(1001));
    auto waiting = file.login();
    waiting->execute(insertCompanyUser(1002));
}

void transactionWaitsForAnotherWriter(const PlantFile& file) {
    Database(file.path()).setLockWaitMilliseconds(200);
    auto holder = file.login();
    holder->startTransaction();
    holder->execute(insertCompanyUser(1001));
    auto waiting = file.login();
    waiting->startTransaction();
}

// SQLite's page limit of the connection stands for a disk with no room left.
void diskFills(const PlantFile& file) {
    Database database(file.path());
    sqlite3* db = database.handle();
    sqlite3_stmt* raw = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &raw, nullptr), SQLITE_OK);
    const sqlite::StatementPtr count(raw);
    ASSERT_EQ(sqlite3_step(count.get()), SQLITE_ROW);
    sqlite::exec(db, "PRAGMA max_page_count = " + std::to_string(sqlite3_column_int(count.get(), 0)));
    sqlite::exec(db, "INSERT INTO plantdb_setting (name, value) VALUES ('filler', zeroblob(1000000))");
}

// A file on a medium that cannot be written opens for reading only.
void fileCannotBeWritten(const PlantFile& file) {
    const auto db = sqlite::open(file.path(), SQLITE_OPEN_READONLY);
    sqlite::exec(db.get(), "INSERT INTO plantdb_setting (name, value) VALUES ('one', 1)");
}

// Bytes in the middle of the file overwritten, as a failing disk or a copy cut short leaves them.
void fileDamaged(const PlantFile& file) {
    const auto size = std::filesystem::file_size(file.path());
    {
        std::fstream bytes(file.path(), std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(size / 2));
        const std::string garbage(8192, '\x5a');
        bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    file.login()->execute("SELECT COUNT(*) FROM QUIRA.USUARIO_EMPRESA");
}

// One letter of a column's name changed in the table definitions the file keeps as text; the pages stay
// well-formed.
void tableDefinitionDamaged(const PlantFile& file) {
    std::string bytes;
    {
        std::ifstream in(file.path(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto at = bytes.find("TEMPERATURA_FECHAMENTO");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';
    std::ofstream(file.path(), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.login();
}

// The same in a file made before the page checksums, where only the check of the plant's columns finds it.
void tableDefinitionDamagedWithoutChecksums(const PlantFile& file) {
    const std::string old = file.path() + ".old";
    test::copyWithoutChecksums(file.path(), old);
    std::filesystem::rename(old, file.path());
    tableDefinitionDamaged(file);
}

INSTANTIATE_TEST_SUITE_P(
    Database, FileFault,
    testing::Values(FaultCase{"WriterWaitsTooLongForAnotherWriter", writerWaitsForAnotherWriter, "ORA-00054",
                              "another session is writing"},
                    FaultCase{"TransactionWaitsTooLongForAnotherWriter", transactionWaitsForAnotherWriter,
                              "ORA-00054", "another session is writing"},
                    FaultCase{"DiskFull", diskFills, "ORA-19502", "the disk is full"},
                    FaultCase{"FileCannotBeWritten", fileCannotBeWritten, "ORA-16000", "cannot be written"},
                    FaultCase{"FileDamaged", fileDamaged, "ORA-01578", "is damaged"},
                    FaultCase{"TableDefinitionDamaged", tableDefinitionDamaged, "ORA-01578",
                              "does not match its checksum"},
                    FaultCase{"TableDefinitionDamagedWithoutChecksums",
                              tableDefinitionDamagedWithoutChecksums, "ORA-01578",
                              "has no column TEMPERATURA_FECHAMENTO"}),
    r10::test::RowName());

// A session that has already run the statement (translated, prepared, and the routine's own statements with
// it) before the file goes wrong under it, as under a long-running program.
struct RoutineFaultCase {
    const char* name;
    const char* routineCall;  // an expression; the statement reads it for the one staged row
    bool rollbackJournal;     // the file kept in rollback-journal mode, where a writer locks readers out
    std::function<void(const PlantFile&, sqlite3* session)> fault;
    const char* code;
    const char* says;     // a part of the message besides the file's name
    const char* routine;  // the routine the error stack names
};

void PrintTo(const RoutineFaultCase& row, std::ostream* out) {
    *out << row.name;
}

class RoutineFileFault : public testing::TestWithParam<RoutineFaultCase> {};

// The statement reads only the session's staging table, which is not in the file: the routine's own
// statement is the one that meets the fault.
TEST_P(RoutineFileFault, HasTheSessionsCodeAndNamesTheFileAndTheRoutine) {
    const RoutineFaultCase& row = GetParam();
    const PlantFile file;
    Database(file.path()).setLockWaitMilliseconds(200);
    std::optional<sqlite::ConnectionPtr> reader;
    if (row.rollbackJournal) {
        sqlite::exec(sqlite::open(file.path(), SQLITE_OPEN_READWRITE).get(), "PRAGMA journal_mode = DELETE");
        // A login that finds another program reading the file leaves it in that mode.
        reader = sqlite::open(file.path(), SQLITE_OPEN_READONLY);
        sqlite::exec(reader->get(), "BEGIN; SELECT COUNT(*) FROM plantdb_setting");
    }
    const r10::test::OpenedConnections connections;
    const auto session = file.login();
    sqlite3* const db = connections.last();
    reader.reset();
    session->execute("INSERT INTO QUIRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 1)");
    const std::string statement = std::string("SELECT ") + row.routineCall + " X FROM QUIRA.CLAUSULA_IN";
    session->execute(statement);
    row.fault(file, db);
    try {
        session->execute(statement);
        FAIL() << "no error";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), row.code) << error.what();
        EXPECT_NE(error.message().find(file.path()), std::string::npos) << error.what();
        EXPECT_NE(error.message().find(row.says), std::string::npos) << error.what();
        EXPECT_NE(error.message().find(std::string("ORA-06512: at \"") + row.routine + '"'),
                  std::string::npos)
            << error.what();
    }
}

// Another program writes the file and keeps its transaction open past the lock wait.
std::function<void(const PlantFile&, sqlite3*)> writtenByAnotherProgram() {
    auto holder = std::make_shared<sqlite::ConnectionPtr>();
    return [holder](const PlantFile& file, sqlite3*) {
        *holder = sqlite::open(file.path(), SQLITE_OPEN_READWRITE);
        sqlite::exec(holder->get(), "BEGIN EXCLUSIVE");
    };
}

// Every page but the first (the header the schema check reads) overwritten while the session runs, and the
// session's cached pages let go, so that the routine reads the damage as a failing disk would give it.
void damagedUnderTheSession(const PlantFile& file, sqlite3* session) {
    const auto size = std::filesystem::file_size(file.path());
    constexpr std::size_t kFirstPage = 4096;
    {
        std::fstream bytes(file.path(), std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(static_cast<std::streamoff>(kFirstPage));
        const std::string garbage(size - kFirstPage, '\x5a');
        bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    sqlite3_db_release_memory(session);
}

constexpr const char* kPermission = "QUIRA.PERMISSAO_EMPRESA(1)";
constexpr const char* kDestinations = "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO(1, 'A')";

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutineFileFault,
    testing::Values(RoutineFaultCase{"PermissionWhileAnotherProgramWrites", kPermission, true,
                                     writtenByAnotherProgram(), "ORA-00054", "another session is writing",
                                     "QUIRA.PERMISSAO_EMPRESA"},
                    RoutineFaultCase{"DestinationsWhileAnotherProgramWrites", kDestinations, true,
                                     writtenByAnotherProgram(), "ORA-00054", "another session is writing",
                                     "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO"},
                    RoutineFaultCase{"PermissionOnAFileDamagedUnderTheSession", kPermission, false,
                                     damagedUnderTheSession, "ORA-01578", "is damaged",
                                     "QUIRA.PERMISSAO_EMPRESA"},
                    RoutineFaultCase{"DestinationsOnAFileDamagedUnderTheSession", kDestinations, false,
                                     damagedUnderTheSession, "ORA-01578", "is damaged",
                                     "QUIRA_PEC.PKG_DESTINO_ABATE.CONCATENA_DESTINO"}),
    r10::test::RowName());

}  // namespace
}  // namespace plantdb
