// The files SQLite keeps beside a database file, named as it names them.
#pragma once

#include <array>
#include <filesystem>

namespace r10::tools {

// The rollback journal, the write-ahead log and its shared-memory index of database.
std::array<std::filesystem::path, 3> sideFiles(const std::filesystem::path& database);

// Removes the side files of database that are there. Only for a database no program can be using: held
// exclusively, or gone. Throws std::filesystem::filesystem_error when one cannot be removed.
void removeSideFiles(const std::filesystem::path& database);

}  // namespace r10::tools
