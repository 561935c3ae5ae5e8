// Files and folders. Paths are UTF-8 with "\" separators ("/" works too);
// they become UTF-16 only at the Windows calls. Nothing throws and nothing is
// reported: checks answer false, reading tells what it found, writing and
// folder creation answer false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qdn {
namespace plat {

// Whether a file or folder exists at the path; trailing backslashes are
// ignored (down to a path of one character).
bool pathExists(const std::string& path);

// The largest file readFile reads: 16 MiB.
constexpr size_t kMaxReadSize = size_t{16} << 20;

// What reading a file found.
enum class FileReading {
  kRead,        // the file was read (its text may be empty)
  kMissing,     // nothing is at the path (nor, maybe, its folder)
  kNoFile,      // something is there that is no text this system wrote: a
                // folder, a pipe, a device (or a link to one), or a file of
                // more than kMaxReadSize bytes; or a name that can never be
                // opened: a loop of links, a link to nothing, a name too
                // long to resolve
  kCannotRead,  // a file Windows would not open or read now: another
                // program holds it, access is refused, the device fails
};

// The whole file as text, read as a text-mode file is read on Windows: the
// input ends at a byte 0x1A, every CR is dropped, and each line, the last
// one too, ends in CR LF. `text` is empty unless the file was read. Opening
// a pipe or a device never waits.
FileReading readFileText(const std::string& path, std::string& text);

// The text of readFileText, empty whatever kept the file from being read.
std::string readFile(const std::string& path);

// Replaces the file's contents by the text, written as a text-mode file is
// written on Windows: each LF becomes CR LF on disk. The text goes to a new
// file beside the old one, which then takes the old one's place in one step,
// so that a failed or interrupted write leaves the old file whole. A file
// reached through links is replaced where it lies, the links kept, in a
// folder of any length (through the long form of its path). False when the
// file cannot be written (a missing folder among them; nothing is created
// then).
bool writeFile(const std::string& path, const std::string& text);

// The size on disk of the file writeFile makes of the text: each LF takes
// two bytes there.
size_t textFileSize(const std::string& text);

// Removes from the folder the temporary files that writeFile leaves behind
// when its process is killed mid-write ("qdnXXXX.TMP") and that nobody has
// written for a minute, so that a write still going on in another process
// keeps its file. The number removed.
size_t removeStaleTemporaryFiles(const std::string& folder);

// Removes the stale temporary files (as removeStaleTemporaryFiles) that
// writes of the file at the path leave: in the path's folder and, for a file
// reached through links, in the folder where it lies, which is where
// writeFile writes. The number removed.
size_t removeStaleTemporaryFilesBeside(const std::string& path);

// Creates one folder (only the last element of the path) whose access list
// comes from a Unix-like mode: bits 0700 for the current user, 070 for the
// administrators, 07 for the local system account (4 read, 2 write, 1
// execute); a group without bits is denied all access. False for an existing
// folder or a missing parent.
bool createFolder(const std::string& path, uint32_t mode);

// The user's local application-data folder, "\" and the sub path. With
// create, that folder is also created with the mode 0770 (its outcome is not
// reported). When Windows cannot give the base folder (none set, or its
// path too long) the result is empty and nothing is created.
std::string userDataFolder(const std::string& subPath, bool create);

}  // namespace plat
}  // namespace qdn
