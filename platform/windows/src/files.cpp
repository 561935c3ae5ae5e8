// Files on the POSIX file system behind the Windows file calls. Windows
// share modes have no POSIX counterpart: every open shares everything, which
// is what the system's callers ask for anyway.

#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "handles.h"
#include "kernel.h"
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

}  // namespace

HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD /*shareMode*/,
                   LPSECURITY_ATTRIBUTES /*securityAttributes*/, DWORD creationDisposition,
                   DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
  if (!fileName || !*fileName) return INVALID_HANDLE_VALUE;
  int flags = O_CLOEXEC;
  const bool reads = desiredAccess & GENERIC_READ, writes = desiredAccess & GENERIC_WRITE;
  flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  switch (creationDisposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: return INVALID_HANDLE_VALUE;
  }
  const int fd = ::open(qdnwin::posixPath(fileName).c_str(), flags, 0666);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  // Windows opens no folder as a file.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return INVALID_HANDLE_VALUE;
  }
  return qdnwin::openHandle(std::make_shared<FileObject>(fd));
}

namespace {

// Moves up to `count` bytes with `io` (read or write on the descriptor) until
// all are moved or `io` answers 0 (the end of the file); FALSE on an error.
template <class Io>
BOOL transfer(HANDLE file, bool hasBuffer, DWORD count, LPDWORD moved, LPOVERLAPPED overlapped, Io io) {
  if (moved) *moved = 0;
  const auto object = fileOf(file);
  if (!object || overlapped || (!hasBuffer && count)) return FALSE;
  DWORD done = 0;
  BOOL ok = TRUE;
  while (done < count) {
    const ssize_t n = io(object->fd(), done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = FALSE;
    if (n <= 0) break;
    done += static_cast<DWORD>(n);
  }
  if (moved) *moved = done;
  return ok;
}

}  // namespace

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
  return transfer(file, buffer != nullptr, bytesToRead, bytesRead, overlapped, [&](int fd, DWORD at, DWORD left) {
    return ::read(fd, static_cast<char*>(buffer) + at, left);
  });
}

// A write that stops short (a full disk, a file too large) is a failure.
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
  DWORD done = 0;
  const BOOL ok = transfer(file, buffer != nullptr, bytesToWrite, &done, overlapped, [&](int fd, DWORD at, DWORD left) {
    return ::write(fd, static_cast<const char*>(buffer) + at, left);
  });
  if (bytesWritten) *bytesWritten = done;
  return ok && done == bytesToWrite;
}

BOOL FlushFileBuffers(HANDLE file) {
  const auto object = fileOf(file);
  return object && ::fsync(object->fd()) == 0;
}

BOOL DeleteFileW(LPCWSTR fileName) {
  if (!fileName) return FALSE;
  return ::unlink(qdnwin::posixPath(fileName).c_str()) == 0;
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
  if (!fileName || !*fileName) return INVALID_FILE_ATTRIBUTES;
  struct stat st {};
  if (::stat(qdnwin::posixPath(fileName).c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  return (st.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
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

BOOL MoveFileExW(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags) {
  if (!existingFileName || !newFileName) return FALSE;
  const std::string from = qdnwin::posixPath(existingFileName), to = qdnwin::posixPath(newFileName);
  struct stat st {};
  if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::lstat(to.c_str(), &st) == 0) return FALSE;
  if (::rename(from.c_str(), to.c_str()) != 0) return FALSE;
  if (flags & MOVEFILE_WRITE_THROUGH) syncFolderOf(to);
  return TRUE;
}
