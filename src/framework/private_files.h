#pragma once
// Private files: the save folder and the databases in it hold the player's progress and what
// he did, so they are his alone. A save folder the game creates is 0700; each database and the
// logs SQLite keeps beside it (-wal, -shm, -journal) are 0600, whatever the umask lets through.
// A folder that already existed keeps its mode: --save-dir may name one the player shares on
// purpose. It opens no database and moves nothing.

#include <filesystem>
#include <system_error>

namespace framework {

// Creates `folder` and any missing parents; the folder itself, when made here, is owner-only.
void CreatePrivateFolder(const std::filesystem::path& folder, std::error_code& error);

// Makes the database `file` and the logs beside it owner-only. A database not there yet is
// created empty with that mode first: SQLite gives its logs the mode of their database.
// Anything at the path that is not a plain file (a folder in its place) is left alone.
void MakePrivateDatabase(const std::filesystem::path& file);

}  // namespace framework
