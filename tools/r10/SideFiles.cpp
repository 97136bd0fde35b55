/*
 * Derives the side-file paths by appending a suffix to the whole database path, so plant.db gives
 * plant.db-wal in the same directory, and deletes those present.
 */
#include "tools/r10/SideFiles.h"

#include <system_error>

namespace r10::tools {

std::array<std::filesystem::path, 3> sideFiles(const std::filesystem::path& database) {
    const std::string name = database.string();
    return {name + "-journal", name + "-wal", name + "-shm"};
}

void removeSideFiles(const std::filesystem::path& database) {
    for (const std::filesystem::path& side : sideFiles(database)) {
        std::error_code error;
        // A missing file returns false without an error, so only a real failure throws.
        if (!std::filesystem::remove(side, error) && error)
            throw std::filesystem::filesystem_error("cannot remove a file SQLite keeps beside the database",
                                                    side, error);
    }
}

}  // namespace r10::tools
