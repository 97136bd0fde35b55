// r10 demo-db: writes a new database file with the plant schema, a login, the role's password
// and deterministic demo data.
#include <filesystem>
#include <iostream>
#include <optional>

#include "CommandLine.h"
#include "Secrets.h"
#include "plantdb/Database.h"
#include "plantdb/demo/DemoData.h"

namespace r10::tools {

int runDemoDb(Arguments arguments) {
    std::optional<std::string> out, passwordFile, rolePasswordFile;
    plantdb::demo::DemoOptions options;
    std::string size = "small";
    bool force = false;
    options.user = defaultUser();

    while (!arguments.done()) {
        const std::string word = arguments.take();
        if (word == "--out") {
            out = arguments.value(word);
        } else if (word == "--seed") {
            const std::string seed = arguments.value(word);
            try {
                std::size_t used = 0;
                options.seed = std::stoull(seed, &used);
                if (used != seed.size())
                    throw std::invalid_argument(seed);
            } catch (const std::logic_error&) {
                throw UsageError("--seed needs a whole number: " + seed);
            }
        } else if (word == "--size") {
            size = arguments.value(word);
        } else if (word == "--user") {
            options.user = arguments.value(word);
        } else if (word == "--force") {
            force = true;
        } else if (word == "--password-file") {
            passwordFile = arguments.value(word);
        } else if (word == "--role-password-file") {
            rolePasswordFile = arguments.value(word);
        } else {
            throw UsageError("unknown option " + word);
        }
    }
    if (!out)
        throw UsageError("--out is required");
    const auto readings = plantdb::demo::readingsForSize(size);
    if (!readings)
        throw UsageError("--size must be small, large or a number of readings: " + size);
    options.readings = *readings;
    const std::string password = databasePassword(passwordFile);
    const std::string roleSecret = rolePassword(rolePasswordFile);

    if (std::filesystem::exists(*out)) {
        if (!force)
            throw UsageError(*out + " exists; use --force to replace it");
        std::filesystem::remove(*out);
    }
    plantdb::Database::create(*out);
    plantdb::Database database(*out);
    database.addUser(options.user, password);
    database.setRolePassword("QUIRA_USER", roleSecret);
    plantdb::demo::loadDemoData(database.handle(), options);
    std::cout << "r10: wrote " << *out << " (user " << options.user << ", " << options.readings
              << " readings wanted, seed " << options.seed << ")\n";
    return 0;
}

}  // namespace r10::tools
