// r10 demo-db: writes a new database file with the plant schema, a login, the role's password
// and deterministic demo data. The arguments are judged before anything is written; the file is made
// under a name of its own beside the target and takes the target's name only when complete, so that a
// failed or interrupted run leaves nothing behind. A file it replaces is first taken from every other
// program, and its journal and log go with it.
//
// With --server the plant goes to a PostgreSQL database instead: the same rows, generated into an embedded
// database in memory and copied to the server in the one transaction that also makes the schemas, the login,
// the role quira_user and the role's gate, so a failed run leaves the server's database and roles as they
// were.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "plantdb/Database.h"
#include "plantdb/RoleStatement.h"
#include "plantdb/Sqlite.h"
#include "plantdb/catalog/PlantSchema.h"
#include "plantdb/demo/DemoData.h"
#include "plantdb/dialect/printer/ServerNames.h"
#include "plantdb/server/PgConnection.h"
#include "plantdb/server/PlantCopy.h"
#include "plantdb/server/ServerSchema.h"
#include "tools/r10/CommandLine.h"
#include "tools/r10/HeldDatabase.h"
#include "tools/r10/InterruptCleanup.h"
#include "tools/r10/LoginOptions.h"
#include "tools/r10/SideFiles.h"

namespace r10::tools {
namespace {

namespace fs = std::filesystem;

std::uint64_t parseSeed(const std::string& text) {
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw UsageError("--seed needs a whole number: " + text);
    return seed;
}

// The file and the side files SQLite keeps beside it while it is written.
std::vector<fs::path> withSideFiles(const fs::path& database) {
    std::vector<fs::path> files{database};
    for (const fs::path& side : sideFiles(database))
        files.push_back(side);
    return files;
}

// A file this run makes, under a name of its own that goes when the run ends: by then install has given the
// file the target's name, or the run failed and the file goes with it, its journal too.
class MadeFile {
public:
    explicit MadeFile(fs::path path) : path_(std::move(path)) {}
    ~MadeFile() {
        for (const fs::path& file : withSideFiles(path_)) {
            std::error_code ignored;
            fs::remove(file, ignored);
        }
    }
    MadeFile(const MadeFile&) = delete;
    MadeFile& operator=(const MadeFile&) = delete;

    const fs::path& path() const { return path_; }

    // Gives the file the target's name: over an existing file only when replace is set (never over a
    // directory), and never over a file that appeared while the run was writing. A file replaced is held
    // from other programs until it has lost its name, so none of them is in it and no journal of it is left;
    // a journal or log whose database was deleted belongs to nothing that is left, and goes too, as SQLite
    // would otherwise apply it to the new file.
    void install(const fs::path& target, bool replace) {
        const bool exists = fs::exists(target);
        if (!exists)
            removeSideFiles(target);
        if (replace) {
            std::optional<HeldDatabase> old;
            if (exists)
                old.emplace(target);
            fs::rename(path_, target);
            return;
        }
        std::error_code error;
        fs::create_hard_link(path_, target, error);
        if (error == std::errc::file_exists)
            throw std::runtime_error(target.string() + " appeared while the database was made; not replaced");
        if (error)
            throw fs::filesystem_error("cannot name the new database", path_, target, error);
    }

private:
    fs::path path_;
};

// A name beside target for the file while it is made.
fs::path partialName(const fs::path& target) {
    std::random_device random;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x%08x.partial", random(), random());
    return fs::path(target.string() + suffix);
}

// The administrator connects as PostgreSQL's own tools do (PGUSER, PGPASSWORD, the password file, the
// socket). It needs CREATEROLE and the right to create schemas in the database, not to be a superuser:
// nothing outside the database and its roles is changed.
void writeServerPlant(const std::string& conninfo, const plantdb::demo::DemoOptions& options,
                      const std::string& password, const std::string& roleSecret, bool force) {
    namespace server = plantdb::server;
    const auto& catalog = plantdb::catalog::Catalog::plant();
    const auto generated = plantdb::sqlite::open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    for (const auto& statement : plantdb::catalog::schemaStatements(catalog))
        plantdb::sqlite::exec(generated.get(), statement);
    plantdb::demo::loadDemoData(generated.get(), options);

    server::PgConnection admin(conninfo, std::nullopt, std::nullopt);
    admin.execute("BEGIN");
    const auto existing = server::existingPlantSchemas(admin);
    if (!existing.empty() && !force)
        throw UsageError("the database already holds the plant (schema " + existing.front() +
                         "); use --force to replace it");
    server::dropPlantSchemas(admin);
    const server::InstallResult installed = server::installPlant(
        admin, catalog, {plantdb::dialect::serverLoginName(options.user), password, roleSecret});
    server::copyPlantRows(generated.get(), admin, catalog);
    admin.execute("COMMIT");
    server::analyzePlantTables(admin, catalog);
    if (!installed.parametersKeptOutOfLog) {
        std::cerr << "r10: warning: the administrator may not set log_parameter_max_length, so a server that "
                     "logs statements with their parameters logs the role's password at every login; the "
                     "server's administrator can keep it out with ALTER ROLE "
                  << plantdb::dialect::serverLoginName(options.user) << " SET log_parameter_max_length = 0\n";
    }
}

}  // namespace

int runDemoDb(Arguments arguments) {
    LoginOptions login("--out");
    plantdb::demo::DemoOptions options;
    std::string size = "small";
    bool force = false;

    while (!arguments.done()) {
        const std::string word = arguments.take();
        if (login.take(word, arguments))
            continue;
        if (word == "--seed") {
            options.seed = parseSeed(arguments.value(word));
        } else if (word == "--size") {
            size = arguments.value(word);
        } else if (word == "--force") {
            force = true;
        } else {
            throw UsageError("unknown option " + word);
        }
    }
    login.check();
    options.user = login.user();
    const std::optional<std::string>& out = login.file();
    const std::optional<std::string>& serverConninfo = login.server();
    const auto readings = plantdb::demo::readingsForSize(size);
    if (!readings)
        throw UsageError("--size must be small, large or a number of readings: " + size);
    options.readings = *readings;
    try {
        plantdb::demo::checkDemoOptions(options);
    } catch (const std::invalid_argument& error) {
        throw UsageError(error.what());
    }
    const std::string password = login.password();
    const std::string roleSecret = login.rolePassword();
    try {
        // A password the role statement cannot carry could never enable the role from any program.
        plantdb::setRoleStatement("QUIRA_USER", roleSecret);
    } catch (const std::invalid_argument& refused) {
        throw UsageError(std::string(refused.what()) + "; choose another role password");
    }
    if (serverConninfo) {
        writeServerPlant(*serverConninfo, options, password, roleSecret, force);
        std::cout << "r10: wrote the plant to the server (login "
                  << plantdb::dialect::serverLoginName(options.user) << ", " << options.readings
                  << " readings wanted, seed " << options.seed << ")\n";
        return 0;
    }
    std::error_code ignored;
    const fs::file_status target = fs::status(*out, ignored);
    if (fs::is_directory(target))
        throw std::runtime_error(*out + " is a directory, not a database file");
    if (fs::exists(target) && !force)
        throw UsageError(*out + " exists; use --force to replace it");

    const fs::path partial = partialName(*out);
    const InterruptCleanup interrupted(withSideFiles(partial));
    MadeFile made(partial);
    plantdb::Database::create(partial.string());
    {
        plantdb::Database database(partial.string());
        database.addUser(options.user, password);
        database.setRolePassword("QUIRA_USER", roleSecret);
        plantdb::demo::loadDemoData(database.handle(), options);
    }
    made.install(*out, force);
    std::cout << "r10: wrote " << *out << " (user " << options.user << ", " << options.readings
              << " readings wanted, seed " << options.seed << ")\n";
    return 0;
}

}  // namespace r10::tools
