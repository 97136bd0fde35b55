// The large demo slaughter day the benchmarks measure: a plant database with the demo's large data, in a
// temporary folder removed with the object, with a login and the role's password made for this run only.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "plantdb/Database.h"
#include "plantdb/demo/DemoData.h"

namespace r10::bench {

inline std::string randomSecret() {
    std::random_device device;
    return "bench-" + std::to_string(device()) + std::to_string(device());
}

struct LargeDemoDay {
    LargeDemoDay() {
        std::filesystem::create_directories(folder);
        plantdb::Database::create(path);
        plantdb::Database database(path);
        database.addUser("R10", password);
        database.setRolePassword("QUIRA_USER", rolePassword);
        plantdb::demo::DemoOptions options;
        options.readings = plantdb::demo::kLargeReadings;
        plantdb::demo::loadDemoData(database.handle(), options);
    }
    ~LargeDemoDay() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    LargeDemoDay(const LargeDemoDay&) = delete;
    LargeDemoDay& operator=(const LargeDemoDay&) = delete;

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("r10-bench-" + randomSecret());
    const std::string path = (folder / "large.plantdb").string();
    const std::string password = randomSecret();
    const std::string rolePassword = randomSecret();
};

}  // namespace r10::bench
