// A demo database too large to make on every run (the XL day: 200,000 readings, whose busiest day has some
// 139,000): made once into a cache under the build tree and reused by later runs. Each run gives the login
// and the role passwords of its own, so no secret is kept beside the file.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "bench/support/LargeDemoDay.h"
#include "plantdb/Database.h"
#include "plantdb/demo/DemoData.h"

namespace r10::bench {

struct CachedDemoDatabase {
    CachedDemoDatabase(const std::filesystem::path& cache, int readings)
        : path((cache / ("demo-" + std::to_string(readings) + ".plantdb")).string()) {
        if (!std::filesystem::exists(path))
            make(cache, readings);
        plantdb::Database database(path);
        database.addUser("R10", password);
        database.setRolePassword("QUIRA_USER", rolePassword);
    }

    const std::string path;
    const std::string password = randomSecret();
    const std::string rolePassword = randomSecret();

private:
    // Made under a name of its own and renamed when complete: an interrupted run leaves no partial cache.
    void make(const std::filesystem::path& cache, int readings) const {
        std::filesystem::create_directories(cache);
        const std::string partial = path + ".partial";
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        {
            plantdb::Database::create(partial);
            plantdb::Database database(partial);
            plantdb::demo::DemoOptions options;
            options.readings = readings;
            plantdb::demo::loadDemoData(database.handle(), options);
        }
        std::filesystem::rename(partial, path);
    }
};

}  // namespace r10::bench
