// A byte changed inside a record of a plant file, as a failing disk leaves it, is never read back as another
// figure: the file is refused with ORA-01578 naming it, at login or when the damaged page is read, or it
// reads exactly as the intact file. A file made before the page checksums opens and works as before, with no
// checksum to check.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plantdb/Database.h"
#include "plantdb/DatabaseError.h"
#include "plantdb/Session.h"
#include "plantdb/catalog/Catalog.h"
#include "plantdb/demo/DemoData.h"
#include "tests/plantdb/session/WithoutChecksums.h"
#include "tests/support/OpenedConnections.h"
#include "tests/support/RowNames.h"

namespace plantdb {
namespace {

constexpr const char* kUser = "R10";
constexpr const char* kPassword = "senha-do-teste";
constexpr const char* kSetRole = "SET ROLE QUIRA_USER IDENTIFIED BY \"Papel#2026\"";

// Every row of every plant table, table by table, in the order a session reads them.
using PlantRows = std::vector<std::pair<std::string, std::vector<std::vector<Value>>>>;

std::unique_ptr<Session> login(const std::string& path) {
    auto session = std::make_unique<Session>(path, kUser, kPassword);
    session->execute(kSetRole);
    return session;
}

PlantRows everyRow(Session& session) {
    PlantRows rows;
    for (const auto& table : catalog::Catalog::plant().tables()) {
        if (table.sessionPrivate || table.schema.empty())
            continue;
        const std::string name = table.schema + "." + table.name;
        rows.emplace_back(name, session.execute("SELECT * FROM " + name).rows);
    }
    return rows;
}

// The first table whose rows differ, or nothing.
std::optional<std::string> firstDifference(const PlantRows& read, const PlantRows& intact) {
    for (std::size_t i = 0; i < intact.size(); ++i) {
        if (i >= read.size() || read[i] != intact[i])
            return intact[i].first;
    }
    return std::nullopt;
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void overwrite(const std::filesystem::path& file, const std::string& bytes) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

unsigned bigEndian16(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 8 |
           static_cast<unsigned char>(bytes[at + 1]);
}

// The offsets of the bytes of the records on the file's leaf pages (tables and indexes): from the start of
// each page's cell content to the bytes it reserves at its end.
std::vector<std::size_t> recordBytes(const std::string& file) {
    const unsigned sizeField = bigEndian16(file, 16);
    const std::size_t pageSize = sizeField == 1 ? 65536 : sizeField;
    const std::size_t reserved = static_cast<unsigned char>(file[20]);
    std::vector<std::size_t> offsets;
    for (std::size_t page = 0; page + pageSize <= file.size(); page += pageSize) {
        const std::size_t header = page == 0 ? 100 : page;
        const auto kind = static_cast<unsigned char>(file[header]);
        if (kind != 0x0d && kind != 0x0a)
            continue;
        const unsigned contentField = bigEndian16(file, header + 5);
        const std::size_t content = contentField == 0 ? 65536 : contentField;
        for (std::size_t at = page + content; at < page + pageSize - reserved; ++at)
            offsets.push_back(at);
    }
    return offsets;
}

// The small demo plant, made once for every test here, and what a session reads from it intact.
class DemoPlant {
public:
    DemoPlant()
        : folder_(std::filesystem::temp_directory_path() /
                  ("plantdb-checksum-" + std::to_string(std::random_device{}()))),
          path_(folder_ / "demo.db") {
        std::filesystem::create_directories(folder_);
        Database::create(path_.string());
        {
            Database database(path_.string());
            database.addUser(kUser, kPassword);
            database.setRolePassword("QUIRA_USER", "Papel#2026");
            demo::loadDemoData(database.handle(), demo::DemoOptions{});
        }
        rows_ = everyRow(*login(path_.string()));
    }
    ~DemoPlant() { std::filesystem::remove_all(folder_); }
    DemoPlant(const DemoPlant&) = delete;
    DemoPlant& operator=(const DemoPlant&) = delete;

    static const DemoPlant& shared() {
        static const DemoPlant plant;
        return plant;
    }

    const PlantRows& rows() const { return rows_; }

    // A file of the given name beside the intact one.
    std::string file(const std::string& name) const { return (folder_ / (name + ".db")).string(); }

    // A copy of the intact file under a name of its own.
    std::string copy(const std::string& name) const {
        const std::string target = file(name);
        std::filesystem::copy_file(path_, target, std::filesystem::copy_options::overwrite_existing);
        return target;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
    PlantRows rows_;
};

struct DamageCase {
    std::string name;
    unsigned seed;
    int changedBytes;    // each inside a record, at places the seed picks
    bool whileLoggedIn;  // changed under a session that has already checked the file at its login
};

void PrintTo(const DamageCase& row, std::ostream* out) {
    *out << row.name;
}

std::vector<DamageCase> damageCases() {
    std::vector<DamageCase> rows;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const std::string suffix = "Seed" + std::to_string(seed);
        rows.push_back({"OneByte" + suffix, seed, 1, false});
        rows.push_back({"FourBytes" + suffix, seed, 4, false});
        rows.push_back({"TwentyBytes" + suffix, seed, 20, false});
    }
    for (unsigned seed = 1; seed <= 6; ++seed)
        rows.push_back({"OneByteWhileLoggedInSeed" + std::to_string(seed), seed, 1, true});
    return rows;
}

// Changes each chosen byte to another value, as the disk gives it back.
void damageRecords(const std::string& path, const DamageCase& row) {
    std::string bytes = contentsOf(path);
    const auto offsets = recordBytes(bytes);
    ASSERT_FALSE(offsets.empty());
    std::mt19937 random(row.seed);
    std::uniform_int_distribution<std::size_t> place(0, offsets.size() - 1);
    std::uniform_int_distribution<int> flip(1, 255);
    for (int i = 0; i < row.changedBytes; ++i) {
        auto& byte = bytes[offsets[place(random)]];
        byte = static_cast<char>(static_cast<unsigned char>(byte) ^ flip(random));
    }
    overwrite(path, bytes);
}

class DamagedRecord : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedRecord, IsRefusedOrReadsAsTheIntactFile) {
    const DamageCase& row = GetParam();
    const DemoPlant& plant = DemoPlant::shared();
    const std::string path = plant.copy(row.name);
    try {
        std::unique_ptr<Session> session;
        if (row.whileLoggedIn) {
            const r10::test::OpenedConnections connections;
            session = login(path);
            damageRecords(path, row);
            // The pages the login's check read are let go, as a long-running program's cache lets them go.
            sqlite3_db_release_memory(connections.last());
        } else {
            damageRecords(path, row);
            session = login(path);
        }
        const auto differs = firstDifference(everyRow(*session), plant.rows());
        EXPECT_FALSE(differs) << "the damaged copy reads other rows from " << *differs;
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), "ORA-01578") << error.what();
        EXPECT_NE(error.message().find(path), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, DamagedRecord, testing::ValuesIn(damageCases()), r10::test::RowName());

// Reserved bytes per page, as the file's header gives them.
int reservedBytes(const std::string& path) {
    return static_cast<unsigned char>(contentsOf(path)[20]);
}

TEST(FileWithoutChecksums, OpensReadsAndTakesWritesAsBefore) {
    const DemoPlant& plant = DemoPlant::shared();
    const std::string path = plant.file("without-checksums");
    test::copyWithoutChecksums(plant.copy("source"), path);
    ASSERT_EQ(reservedBytes(path), 0);

    EXPECT_FALSE(firstDifference(everyRow(*login(path)), plant.rows()));
    login(path)->execute("INSERT INTO QUIRA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('OUTRO', 1)");
    const auto count =
        login(path)->execute("SELECT COUNT(*) FROM QUIRA.USUARIO_EMPRESA WHERE USUARIO = 'OUTRO'");
    ASSERT_EQ(count.rows.size(), 1U);
    EXPECT_EQ(count.rows[0][0], Value(std::int64_t{1}));
    // Written as it was made: no page has its last bytes taken for a checksum.
    EXPECT_EQ(reservedBytes(path), 0);
    EXPECT_EQ(test::integrityOf(path), "ok");
}

}  // namespace
}  // namespace plantdb
