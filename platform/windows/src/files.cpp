// Files on the POSIX file system behind the Windows file calls. Windows
// share modes have no POSIX counterpart: every open shares everything, which
// is what the system's callers ask for anyway.

#include <windows.h>
#include <winauto.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "handles.h"
#include "kernel.h"
#include "winstate.h"
#include "wintext.h"

namespace {

class FileObject : public qdnwin::KernelObject {
 public:
  explicit FileObject(int fd) : fd_(fd) {}
  ~FileObject() override { ::close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::shared_ptr<FileObject> fileOf(HANDLE handle) { return qdnwin::handleObjectAs<FileObject>(handle); }

// Makes a rename or a new file lasting: the folder that names it is synced.
void syncFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The Windows error of a failed POSIX call on the path: a missing file is
// ERROR_FILE_NOT_FOUND where its folder is there, ERROR_PATH_NOT_FOUND
// where the folder is missing too, as Windows tells them apart.
DWORD windowsError(int error, const std::string& path) {
  switch (error) {
    case ENOENT: {
      const size_t slash = path.find_last_of('/');
      const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
      struct stat st {};
      return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case ENXIO: return ERROR_PIPE_NOT_CONNECTED;
    case ENOSPC: case EFBIG: case EDQUOT: return ERROR_DISK_FULL;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EMFILE: case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EIO: return ERROR_IO_DEVICE;
    case EBUSY: case ETXTBSY: return ERROR_SHARING_VIOLATION;
    default: return ERROR_ACCESS_DENIED;  // EACCES, EPERM, EISDIR and the rest
  }
}

// Sets the last error of a failed POSIX call on the path; false, for the
// caller to answer.
bool failedOn(const std::string& path) {
  qdnwin::setLastError(windowsError(errno, path));
  return false;
}

// Windows takes a path of the usual form only within MAX_PATH characters,
// its terminator counted; the long form ("\\?\...") takes any length.
bool pathTooLong(LPCWSTR path) {
  const std::u16string text = path;
  if (text.compare(0, 4, u"\\\\?\\") == 0 || text.size() < MAX_PATH) return false;
  qdnwin::setLastError(ERROR_PATH_NOT_FOUND);
  return true;
}

}  // namespace

QDNWIN_REFUSABLE HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD /*shareMode*/,
                   LPSECURITY_ATTRIBUTES /*securityAttributes*/, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE /*templateFile*/) {
  QDNWIN_CAN_FAIL("CreateFileW", INVALID_HANDLE_VALUE, ERROR_SHARING_VIOLATION);
  if (!fileName || !*fileName) {
    qdnwin::setLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (pathTooLong(fileName)) return INVALID_HANDLE_VALUE;
  int flags = O_CLOEXEC;
  const bool reads = desiredAccess & GENERIC_READ, writes = desiredAccess & GENERIC_WRITE;
  flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  switch (creationDisposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: qdnwin::setLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  // The open itself never waits: a pipe that nobody writes opens at once
  // for reading, and one that nobody reads is refused for writing, as
  // Windows refuses a pipe with no server. Reads and writes then wait as
  // on Windows.
  if (flagsAndAttributes & FILE_FLAG_OPEN_REPARSE_POINT) flags |= O_NOFOLLOW;
  const std::string path = qdnwin::posixPath(fileName);
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
  if (fd < 0) {
    failedOn(path);
    return INVALID_HANDLE_VALUE;
  }
  // Windows opens no folder as a file.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    qdnwin::setLastError(ERROR_ACCESS_DENIED);
    ::close(fd);
    return INVALID_HANDLE_VALUE;
  }
  return qdnwin::openHandle(std::make_shared<FileObject>(fd));
}

QDNWIN_REFUSABLE DWORD GetFileType(HANDLE file) {
  QDNWIN_CAN_FAIL("GetFileType", FILE_TYPE_UNKNOWN, ERROR_ACCESS_DENIED);
  const auto object = fileOf(file);
  struct stat st {};
  if (!object || ::fstat(object->fd(), &st) != 0) {
    qdnwin::setLastError(ERROR_INVALID_HANDLE);
    return FILE_TYPE_UNKNOWN;
  }
  qdnwin::setLastError(ERROR_SUCCESS);
  if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(st.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FILE_TYPE_PIPE;
  return FILE_TYPE_UNKNOWN;
}

QDNWIN_REFUSABLE BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
  QDNWIN_CAN_FAIL("GetFileSizeEx", FALSE, ERROR_ACCESS_DENIED);
  const auto object = fileOf(file);
  struct stat st {};
  if (!object || !size || ::fstat(object->fd(), &st) != 0) {
    qdnwin::setLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  size->QuadPart = static_cast<LONGLONG>(st.st_size);
  return TRUE;
}

namespace {

// Moves up to `count` bytes with `io` (read or write on the descriptor) until
// all are moved or `io` answers 0 (the end of the file); FALSE on an error.
template <class Io>
BOOL transfer(HANDLE file, bool hasBuffer, DWORD count, LPDWORD moved, LPOVERLAPPED overlapped, Io io) {
  if (moved) *moved = 0;
  const auto object = fileOf(file);
  if (!object || overlapped || (!hasBuffer && count)) {
    qdnwin::setLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD done = 0;
  BOOL ok = TRUE;
  while (done < count) {
    const ssize_t n = io(object->fd(), done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      qdnwin::setLastError(windowsError(errno, std::string()));
      ok = FALSE;
    }
    if (n <= 0) break;
    done += static_cast<DWORD>(n);
  }
  if (moved) *moved = done;
  return ok;
}

}  // namespace

QDNWIN_REFUSABLE BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
  if (QDNWIN_REFUSED("ReadFile", ERROR_LOCK_VIOLATION)) {
    if (bytesRead) *bytesRead = 0;
    return FALSE;
  }
  return transfer(file, buffer != nullptr, bytesToRead, bytesRead, overlapped, [&](int fd, DWORD at, DWORD left) {
    return ::read(fd, static_cast<char*>(buffer) + at, left);
  });
}

// A write that stops short (a full disk, a file too large) is a failure.
QDNWIN_REFUSABLE BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
  if (QDNWIN_REFUSED("WriteFile", ERROR_DISK_FULL)) {
    if (bytesWritten) *bytesWritten = 0;
    return FALSE;
  }
  DWORD done = 0;
  const BOOL ok = transfer(file, buffer != nullptr, bytesToWrite, &done, overlapped, [&](int fd, DWORD at, DWORD left) {
    return ::write(fd, static_cast<const char*>(buffer) + at, left);
  });
  if (bytesWritten) *bytesWritten = done;
  if (ok && done != bytesToWrite) qdnwin::setLastError(ERROR_DISK_FULL);
  return ok && done == bytesToWrite;
}

QDNWIN_REFUSABLE BOOL FlushFileBuffers(HANDLE file) {
  QDNWIN_CAN_FAIL("FlushFileBuffers", FALSE, ERROR_IO_DEVICE);
  const auto object = fileOf(file);
  return object && ::fsync(object->fd()) == 0;
}

namespace {

// A creation time set by SetFileTime is kept in this attribute of the file
// (a FILETIME value), which renames keep as Windows keeps the time; a file
// without it was created when the file system says it was born.
constexpr char kCreationTimeAttribute[] = "user.qdnwin.creationTime";

// False: the file system is taken to keep neither the attribute nor births
// (as ramfs), whatever it keeps (winauto::setCreationTimesKept).
std::atomic<bool> gCreationTimesKept{true};

uint64_t fileTimeValue(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

timespec timespecOf(const FILETIME& time) {
  const int64_t units = static_cast<int64_t>(fileTimeValue(time)) - 116444736000000000LL;  // from 1970
  int64_t seconds = units / 10000000, rest = units % 10000000;
  if (rest < 0) {
    --seconds;
    rest += 10000000;
  }
  return timespec{static_cast<time_t>(seconds), static_cast<long>(rest * 100)};
}

}  // namespace

QDNWIN_REFUSABLE BOOL SetFileTime(HANDLE file, const FILETIME* creationTime, const FILETIME* lastAccessTime,
                 const FILETIME* lastWriteTime) {
  QDNWIN_CAN_FAIL("SetFileTime", FALSE, ERROR_ACCESS_DENIED);
  const auto object = fileOf(file);
  if (!object) {
    qdnwin::setLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (creationTime && fileTimeValue(*creationTime) != 0) {
    const uint64_t value = fileTimeValue(*creationTime);
    if (!gCreationTimesKept || ::fsetxattr(object->fd(), kCreationTimeAttribute, &value, sizeof value, 0) != 0) {
      qdnwin::setLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
  if (lastAccessTime && fileTimeValue(*lastAccessTime) != 0) times[0] = timespecOf(*lastAccessTime);
  if (lastWriteTime && fileTimeValue(*lastWriteTime) != 0) times[1] = timespecOf(*lastWriteTime);
  if ((times[0].tv_nsec != UTIME_OMIT || times[1].tv_nsec != UTIME_OMIT) && ::futimens(object->fd(), times) != 0) {
    qdnwin::setLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TRUE;
}

QDNWIN_REFUSABLE DWORD GetFinalPathNameByHandleW(HANDLE file, LPWSTR path, DWORD size, DWORD /*flags*/) {
  QDNWIN_CAN_FAIL("GetFinalPathNameByHandleW", 0, ERROR_NOT_ENOUGH_MEMORY);
  const auto object = fileOf(file);
  if (!object) return 0;
  char target[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(object->fd())).c_str(), target, sizeof target);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof target || target[0] != '/') return 0;
  std::string posixName(target, static_cast<size_t>(n));
  // A file that no name leads to any more (removed, or replaced by a
  // rename) is named by the system "NAME (deleted)"; Windows keeps the
  // name of such a file until its last handle closes, and answers it.
  static const std::string kDeleted = " (deleted)";
  struct stat st {};
  if (::fstat(object->fd(), &st) == 0 && st.st_nlink == 0 && posixName.size() > kDeleted.size() &&
      posixName.compare(posixName.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0)
    posixName.resize(posixName.size() - kDeleted.size());
  const std::u16string name = qdnwin::toUtf16(qdnwin::finalWindowsPath(posixName));
  if (!path || size <= name.size()) return static_cast<DWORD>(name.size() + 1);
  std::copy(name.begin(), name.end(), path);
  path[name.size()] = 0;
  return static_cast<DWORD>(name.size());
}

namespace {
DWORD attributesOf(const std::string& path, const struct stat& own);
}  // namespace

QDNWIN_REFUSABLE BOOL DeleteFileW(LPCWSTR fileName) {
  QDNWIN_CAN_FAIL("DeleteFileW", FALSE, ERROR_SHARING_VIOLATION);
  if (!fileName) return FALSE;
  const std::string path = qdnwin::posixPath(fileName);
  // Windows deletes no read-only file (the attribute GetFileAttributesW
  // reports for it).
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && (attributesOf(path, st) & FILE_ATTRIBUTE_READONLY)) {
    qdnwin::setLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return ::unlink(path.c_str()) == 0 || failedOn(path);
}

namespace {

// The attributes of what is at the POSIX path, whose own status (links not
// followed) is `own`. A link is a reparse point of its own, there whether
// it leads anywhere or not (nowhere, round a loop); it stands for a folder
// where it leads to one.
DWORD attributesOf(const std::string& path, const struct stat& own) {
  if (S_ISLNK(own.st_mode)) {
    struct stat target {};
    const bool folder = ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    return FILE_ATTRIBUTE_REPARSE_POINT | (folder ? FILE_ATTRIBUTE_DIRECTORY : 0);
  }
  if (S_ISDIR(own.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return (own.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

}  // namespace

QDNWIN_REFUSABLE DWORD GetFileAttributesW(LPCWSTR fileName) {
  QDNWIN_CAN_FAIL("GetFileAttributesW", INVALID_FILE_ATTRIBUTES, ERROR_ACCESS_DENIED);
  if (!fileName || !*fileName) {
    qdnwin::setLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::string path = qdnwin::posixPath(fileName);
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    failedOn(path);
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributesOf(path, st);
}

UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT unique, LPWSTR tempFileName) {
  if (!pathName || !tempFileName) return 0;
  std::u16string base = pathName;
  if (!base.empty() && base.back() != u'\\' && base.back() != u'/') base += u'\\';
  if (prefixString) base += std::u16string(prefixString).substr(0, 3);
  auto nameFor = [&](unsigned number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", number & 0xFFFF);
    return base + qdnwin::toUtf16(digits) + u".TMP";
  };
  auto give = [&](const std::u16string& name) {
    if (name.size() >= MAX_PATH) return false;
    std::copy(name.begin(), name.end(), tempFileName);
    tempFileName[name.size()] = 0;
    return true;
  };
  if (unique != 0) return give(nameFor(unique)) ? (unique & 0xFFFF) : 0;

  static std::atomic<unsigned> next{static_cast<unsigned>(::getpid()) * 7919u + static_cast<unsigned>(std::time(nullptr))};
  for (unsigned tries = 0; tries < 0xFFFF; ++tries) {
    const unsigned number = next.fetch_add(1) & 0xFFFF;
    if (number == 0) continue;
    const std::u16string name = nameFor(number);
    if (name.size() >= MAX_PATH) return 0;
    const int fd = ::open(qdnwin::posixPath(qdnwin::toUtf8(name)).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      give(name);
      return number;
    }
    if (errno != EEXIST) return 0;
  }
  return 0;
}

QDNWIN_REFUSABLE BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
  QDNWIN_CAN_FAIL("MoveFileExW", FALSE, ERROR_SHARING_VIOLATION);
  if (!existingFileName || !newFileName || pathTooLong(existingFileName) || pathTooLong(newFileName)) return FALSE;
  const std::string from = qdnwin::posixPath(existingFileName), to = qdnwin::posixPath(newFileName);
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
      qdnwin::setLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    // Windows replaces no read-only file (the attribute GetFileAttributesW
    // reports for it).
    if (attributesOf(to, st) & FILE_ATTRIBUTE_READONLY) {
      qdnwin::setLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  if (::rename(from.c_str(), to.c_str()) != 0) return failedOn(from);
  if (flags & MOVEFILE_WRITE_THROUGH) syncFolderOf(to);
  return TRUE;
}

// --- Folder listings ------------------------------------------------------------

namespace {

struct FindEntry {
  std::u16string name;
  DWORD attributes = 0;
  uint64_t size = 0;
  FILETIME created{};
  FILETIME written{};
};

class FindObject : public qdnwin::KernelObject {
 public:
  std::vector<FindEntry> entries;
  size_t next = 0;
};

char16_t foldChar(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Matches a name against a pattern of "*" and "?", ignoring letter case.
bool matches(const std::u16string& pattern, size_t p, const std::u16string& name, size_t n) {
  while (p < pattern.size()) {
    if (pattern[p] == u'*') {
      for (size_t k = n; k <= name.size(); ++k)
        if (matches(pattern, p + 1, name, k)) return true;
      return false;
    }
    if (n >= name.size() || (pattern[p] != u'?' && foldChar(pattern[p]) != foldChar(name[n]))) return false;
    ++p;
    ++n;
  }
  return n == name.size();
}

FILETIME fileTimeOf(const struct timespec& t) {
  // 100 ns units since 1601.
  const uint64_t v = (static_cast<uint64_t>(t.tv_sec) + 11644473600ull) * 10000000ull + t.tv_nsec / 100;
  return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

void fill(const FindEntry& e, LPWIN32_FIND_DATAW data) {
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = e.attributes;
  data->ftCreationTime = e.created;
  data->ftLastAccessTime = data->ftLastWriteTime = e.written;
  data->nFileSizeHigh = static_cast<DWORD>(e.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(e.size & 0xFFFFFFFFu);
  const size_t n = std::min(e.name.size(), static_cast<size_t>(MAX_PATH - 1));
  std::copy(e.name.begin(), e.name.begin() + static_cast<std::ptrdiff_t>(n), data->cFileName);
}

// When the file (or link) at the path was created: the time SetFileTime
// gave it, else its birth, else (a file system that keeps neither) its last
// change of status. A rename changes that, as it does not the last write:
// a file moved under a name counts as created there, and never as old as
// its text.
FILETIME creationTimeOf(const std::string& path, const struct stat& own) {
  if (gCreationTimesKept) {
    uint64_t value = 0;
    if (::lgetxattr(path.c_str(), kCreationTimeAttribute, &value, sizeof value) == sizeof value)
      return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
      return fileTimeOf(timespec{static_cast<time_t>(sx.stx_btime.tv_sec), static_cast<long>(sx.stx_btime.tv_nsec)});
  }
  return fileTimeOf(own.st_ctim);
}

}  // namespace

QDNWIN_REFUSABLE HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW data) {
  QDNWIN_CAN_FAIL("FindFirstFileW", INVALID_HANDLE_VALUE, ERROR_ACCESS_DENIED);
  if (!fileName || !*fileName || !data) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::u16string path = fileName;
  const size_t cut = path.find_last_of(u"\\/");
  const std::u16string pattern = cut == std::u16string::npos ? path : path.substr(cut + 1);
  const std::u16string folder = cut == std::u16string::npos ? u"." : path.substr(0, cut + 1);
  const std::string posixFolder = qdnwin::posixPath(qdnwin::toUtf8(folder));
  const qdnwin::OpenFolder dir = qdnwin::openFolder(posixFolder);
  if (!dir) {
    qdnwin::setLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto object = std::make_shared<FindObject>();
  while (const dirent* d = ::readdir(dir.get())) {
    const std::string name = d->d_name;
    // A drive's root lists no "." or "..".
    if ((name == "." || name == "..") && (posixFolder == "/" || (folder.size() == 3 && folder[1] == u':'))) continue;
    FindEntry e;
    e.name = qdnwin::toUtf16(name);
    if (!matches(pattern, 0, e.name, 0)) continue;
    // Each entry as it is itself: a link is listed with its own times,
    // whatever it leads to.
    const std::string entryPath = posixFolder + "/" + name;
    struct stat st {};
    if (::lstat(entryPath.c_str(), &st) != 0) continue;
    e.attributes = attributesOf(entryPath, st) & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
    if (!e.attributes) e.attributes = FILE_ATTRIBUTE_NORMAL;
    e.size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
    e.written = fileTimeOf(st.st_mtim);
    e.created = creationTimeOf(entryPath, st);
    object->entries.push_back(std::move(e));
  }
  if (object->entries.empty()) {
    qdnwin::setLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // By name, as the Windows file system lists a folder ("." and ".." sort
  // before every other name).
  std::sort(object->entries.begin(), object->entries.end(), [](const FindEntry& a, const FindEntry& b) {
    return qdnwin::foldCase(a.name) < qdnwin::foldCase(b.name);
  });
  fill(object->entries[0], data);
  object->next = 1;
  return qdnwin::openHandle(object);
}

QDNWIN_REFUSABLE BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) {
  QDNWIN_CAN_FAIL("FindNextFileW", FALSE, ERROR_ACCESS_DENIED);
  auto object = qdnwin::handleObjectAs<FindObject>(find);
  if (!object || !data) {
    qdnwin::setLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->next >= object->entries.size()) {
    qdnwin::setLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  fill(object->entries[object->next++], data);
  return TRUE;
}

namespace winauto {
void setCreationTimesKept(bool kept) { gCreationTimesKept = kept; }
}  // namespace winauto

QDNWIN_REFUSABLE BOOL FindClose(HANDLE find) {
  // Windows fails it only for a handle that is not open (or a timer not
  // set): the release of one that is never fails.
  QDNWIN_CANNOT_FAIL("FindClose");
  if (!qdnwin::handleObjectAs<FindObject>(find)) {
    qdnwin::setLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(find);
}
