// A checksum on every page of a plant database file, so that a changed byte inside a well-formed record is
// found when its page is read instead of printing as another figure. A SQLite VFS shim over the default VFS:
// it writes a checksum into the last kChecksumBytes of each page as the page is written (the bytes SQLite
// reserves at the end of every page and never uses), and checks it as the page is read; a mismatch fails the
// read with SQLITE_IOERR_DATA.
//
// Only files whose header reserves exactly kChecksumBytes per page carry checksums; any other file (one made
// before the checksums, with no reserved bytes) is read and written exactly as by the default VFS, with
// nothing to check. The database file and its write-ahead log are checked; rollback journals and temporary
// files pass through (a journal holds page images of its own layout).
//
// Every connection that writes a checksummed file must use this VFS: a page another program writes without it
// is refused as damaged when it is read here.
#pragma once

namespace plantdb::sqlite {

// The reserved bytes per page that mark a file as checksummed and hold the page's checksum.
constexpr int kChecksumBytes = 8;

// The name to open connections with (sqlite3_open_v2's zVfs). The VFS is registered, not as the default, on
// the first call; calls from any thread are safe.
const char* checksumVfsName();

}  // namespace plantdb::sqlite
