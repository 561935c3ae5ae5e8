#include "qdnplatFiles.h"

#include <sddl.h>
#include <shlobj.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "qdnutilsStrings.h"

namespace qdn {
namespace plat {

namespace {

const std::string kSeparator = "\\";
const std::string kLineEnd = "\r\n";

// The longest access list text that folder creation builds.
const size_t kAccessListLimit = 1023;

// ---------------------------------------------------------------------------
// Text mode. Windows' C runtime translates line ends in a text-mode file;
// the files here are opened as bytes and translated the same way.

// A CR LF pair in the file arrives as one LF and a byte 0x1A ends the input;
// then each line has every CR removed and ends in CR LF, the last one too.
std::string fromTextFile(const std::string& bytes) {
  const size_t stop = bytes.find('\x1a');
  const size_t end = stop == std::string::npos ? bytes.size() : stop;
  std::string text;
  text.reserve(end + end / 32 + 2);
  size_t start = 0;
  while (start < end) {
    size_t lineEnd = bytes.find('\n', start);
    if (lineEnd == std::string::npos || lineEnd > end) lineEnd = end;
    for (size_t i = start; i < lineEnd;) {
      size_t run = i;
      while (run < lineEnd && bytes[run] != '\r') ++run;
      text.append(bytes, i, run - i);
      i = run + 1;
    }
    text += kLineEnd;
    start = lineEnd + 1;
  }
  return text;
}

// Each LF is written as CR LF.
std::string toTextFile(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 32 + 2);
  size_t from = 0;
  for (size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', from)) {
    bytes.append(text, from, lf - from);
    bytes += "\r\n";
    from = lf + 1;
  }
  bytes.append(text, from, std::string::npos);
  return bytes;
}

// The folder that holds the file at the path: "." for a bare name, the
// separator for a file at the top.
std::string folderOf(const std::string& path) {
  const size_t last = path.find_last_of("\\/");
  if (last == std::string::npos) return ".";
  if (last == 0) return kSeparator;
  return path.substr(0, last);
}

bool writeAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

// A path's UTF-16 form for the Windows calls; false when a path that is not
// empty converts to nothing (the conversion failed): nothing is asked of
// Windows with a name it would read as another one (the empty name, or one
// relative to the current folder).
bool widePath(const std::string& path, std::u16string& wide) {
  wide = utils::utf8ToWide(path);
  return !wide.empty() || path.empty();
}

// A path Windows gave, in UTF-8; false when the conversion failed.
bool utf8Path(const CStringW& path, std::string& text) {
  text = utils::cstringToUtf8(path);
  return !text.empty() || path.IsEmpty();
}

// ---------------------------------------------------------------------------
// Access lists.

// The text form of the current user's SID; empty when any step fails.
std::string currentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return std::string();
  // Closed (and the text freed) however the call ends.
  const std::unique_ptr<void, decltype(&CloseHandle)> closed(token, &CloseHandle);
  std::string sid;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
    LPWSTR text = nullptr;
    if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
      const std::unique_ptr<void, decltype(&LocalFree)> freed(text, &LocalFree);
      sid = utils::wideToUtf8(text);
    }
  }
  return sid;
}

// One access entry, inherited by the files and folders made inside: full
// access for all three bits, the rights of the bits set, or all access
// denied for none.
std::string accessEntry(uint32_t bits, const std::string& trustee) {
  if (bits == 7) return "(A;OICI;GA;;;" + trustee + ")";
  if (bits == 0) return "(D;OICI;GA;;;" + trustee + ")";
  std::string rights;
  if (bits & 4) rights += "GR";
  if (bits & 2) rights += "GW";
  if (bits & 1) rights += "GX";
  return "(A;OICI;" + rights + ";;;" + trustee + ")";
}

// The access list of a mode: the user, the administrators ("BA") and the
// local system account ("SY"), in that order.
std::string accessList(uint32_t mode, const std::string& userSid) {
  std::string text = "D:" + accessEntry((mode >> 6) & 7, userSid) + accessEntry((mode >> 3) & 7, "BA") +
                     accessEntry(mode & 7, "SY");
  if (text.size() > kAccessListLimit) text.resize(kAccessListLimit);
  return text;
}

}  // namespace

bool pathExists(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() >= 2 && trimmed.back() == '\\') trimmed.pop_back();
  std::u16string wide;
  return widePath(trimmed, wide) && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
}

FileReading readFileText(const std::string& path, std::string& text) {
  text.clear();
  std::u16string name;
  // A name Windows was never asked about tells nothing of the file: it may
  // be there.
  if (!widePath(path, name)) return FileReading::kCannotRead;
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // A name that can never be opened, however often it is tried (a loop of
    // links, a name too long to resolve), is no file.
    if (error == ERROR_CANT_RESOLVE_FILENAME || error == ERROR_FILENAME_EXCED_RANGE) return FileReading::kNoFile;
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // Nothing there; or the name is there but leads nowhere (a link to
    // nothing), which never opens.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      return attributes == INVALID_FILE_ATTRIBUTES ? FileReading::kMissing : FileReading::kNoFile;
    // Windows opens no folder as a file: a folder there is no file at all.
    // Anything else (a file held by another program, access refused) is a
    // file that cannot be read now.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? FileReading::kNoFile
                                                                                             : FileReading::kCannotRead;
  }
  // Only a file on a disk is read, and only up to the bound: a pipe or a
  // device (or a link to one) may never end, and a file past the bound (or
  // one that grows past it while read) is no text this system wrote.
  std::string bytes;
  FileReading reading = FileReading::kRead;
  LARGE_INTEGER size{};
  const DWORD type = GetFileType(file);
  if (type != FILE_TYPE_DISK) {
    // FILE_TYPE_UNKNOWN with an error: the type could not be had.
    reading = type == FILE_TYPE_UNKNOWN && GetLastError() != ERROR_SUCCESS ? FileReading::kCannotRead : FileReading::kNoFile;
  } else if (!GetFileSizeEx(file, &size)) {
    reading = FileReading::kCannotRead;
  } else if (size.QuadPart < 0 || static_cast<uint64_t>(size.QuadPart) > kMaxReadSize) {
    reading = FileReading::kNoFile;
  } else {
    std::vector<char> buffer(1 << 16);
    DWORD got = 0;
    while (bytes.size() <= kMaxReadSize) {
      const DWORD wanted = static_cast<DWORD>(std::min<size_t>(buffer.size(), kMaxReadSize + 1 - bytes.size()));
      if (!ReadFile(file, buffer.data(), wanted, &got, nullptr)) {
        reading = FileReading::kCannotRead;
        break;
      }
      if (got == 0) break;
      bytes.append(buffer.data(), got);
    }
    if (bytes.size() > kMaxReadSize) reading = FileReading::kNoFile;
  }
  CloseHandle(file);
  if (reading == FileReading::kRead) text = fromTextFile(bytes);
  return reading;
}

std::string readFile(const std::string& path) {
  std::string text;
  readFileText(path, text);
  return text;
}

namespace {

// Where an existing file lies, links followed (the path itself for a file
// that is not there yet), so that replacing a linked file keeps the link.
// Windows gives it in the long form ("\\?\C:\x", "\\?\UNC\server\x"),
// which is kept: a folder reached through a link or a relative path may be
// longer than MAX_PATH allows a path of the usual form, and the long form
// takes any length.
std::string finalPathOf(const std::string& path) {
  std::u16string wide;
  if (!widePath(path, wide)) return path;
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  std::u16string name(MAX_PATH, u'\0');
  DWORD length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
  if (length >= name.size()) {
    name.resize(length);
    length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(file);
  if (length == 0 || length >= name.size()) return path;
  name.resize(length);
  std::string lies;
  return utf8Path(CStringW(name.c_str()), lies) ? lies : path;
}

// A new file "qdnXXXX.TMP" (four hexadecimal digits) in the folder, opened
// for writing; its path in `name`. Made here rather than by GetTempFileNameW,
// which takes no folder longer than MAX_PATH allows.
HANDLE newTemporaryFile(const std::string& folder, std::u16string& name) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::u16string prefix;
  if (!widePath(folder.back() == '\\' ? folder : folder + kSeparator, prefix)) return INVALID_HANDLE_VALUE;
  prefix += u"qdn";
  uint32_t number = static_cast<uint32_t>(GetTickCount() ^ (GetCurrentProcessId() << 8));
  for (uint32_t tries = 0; tries < 0x10000; ++tries, ++number) {
    if ((number & 0xFFFF) == 0) continue;
    name = prefix;
    for (int shift = 12; shift >= 0; shift -= 4) name += static_cast<char16_t>(kDigits[(number >> shift) & 0xF]);
    name += u".TMP";
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    // Another file has the name: the next one; no file could be made: none.
    if (GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) break;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

size_t textFileSize(const std::string& text) { return text.size() + std::count(text.begin(), text.end(), '\n'); }

// The old file is never opened for writing: the text goes to a new file in
// the same folder, is flushed to the disk, and the new file then replaces
// the old one by a rename, so that a full disk, a failed write or a crash
// leaves the old file whole instead of truncated or empty.
bool writeFile(const std::string& requested, const std::string& text) {
  const std::string path = finalPathOf(requested);
  // Everything that takes memory comes before the temporary file is made:
  // running out of it must leave no empty file behind.
  const std::string bytes = toTextFile(text);
  std::u16string target;
  if (!widePath(path, target)) return false;
  std::u16string temporary;
  HANDLE file = newTemporaryFile(folderOf(path), temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = writeAll(file, bytes) && FlushFileBuffers(file);
  CloseHandle(file);
  written = written && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!written) DeleteFileW(temporary.c_str());
  return written;
}

namespace {

// The name GetTempFileNameW gives with the prefix "qdn": the prefix, one to
// four hexadecimal digits and ".TMP" (letters in either case).
bool isTemporaryName(const std::u16string& name) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  auto hasAt = [&](size_t at, const char16_t* text) {
    for (size_t i = 0; text[i]; ++i)
      if (at + i >= name.size() || lower(name[at + i]) != text[i]) return false;
    return true;
  };
  if (name.size() < 8 || name.size() > 11 || !hasAt(0, u"qdn") || !hasAt(name.size() - 4, u".tmp")) return false;
  for (size_t i = 3; i < name.size() - 4; ++i) {
    const char16_t c = lower(name[i]);
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

uint64_t fileTimeValue(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// A temporary file untouched this long belongs to no write still going on.
constexpr uint64_t kStaleTemporaryFileAge = 60ull * 10000000ull;  // 60 s in 100 ns units

}  // namespace

size_t removeStaleTemporaryFiles(const std::string& folder) {
  const std::string prefix = folder.empty() || folder.back() == '\\' ? folder : folder + kSeparator;
  // The folder's name is converted once: a name that could not be converted
  // would delete files of the same names elsewhere (in the current folder).
  std::u16string widePrefix;
  if (!widePath(prefix, widePrefix)) return 0;
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((widePrefix + u"qdn*.TMP").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return 0;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  size_t removed = 0;
  do {
    const std::u16string name = reinterpret_cast<const char16_t*>(entry.cFileName);
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !isTemporaryName(name)) continue;
    const uint64_t written = fileTimeValue(entry.ftLastWriteTime);
    if (written > fileTimeValue(now) || fileTimeValue(now) - written < kStaleTemporaryFileAge) continue;
    if (DeleteFileW((widePrefix + name).c_str())) ++removed;
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return removed;
}

size_t removeStaleTemporaryFilesBeside(const std::string& path) {
  size_t removed = removeStaleTemporaryFiles(folderOf(path));
  // Where the file lies, links followed. Where no link leads elsewhere,
  // that is the same folder again, with nothing stale left in it.
  const std::string lies = finalPathOf(path);
  if (lies != path) removed += removeStaleTemporaryFiles(folderOf(lies));
  return removed;
}

bool createFolder(const std::string& path, uint32_t mode) {
  const std::u16string list = utils::utf8ToWide(accessList(mode, currentUserSid()));
  std::u16string folder;
  if (!widePath(path, folder)) return false;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  const bool converted =
      ConvertStringSecurityDescriptorToSecurityDescriptorW(list.c_str(), SDDL_REVISION_1, &descriptor, nullptr);
  // Freed however the call ends.
  const std::unique_ptr<void, decltype(&LocalFree)> freed(converted ? descriptor : nullptr, &LocalFree);
  SECURITY_ATTRIBUTES attributes = {sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
  return CreateDirectoryW(folder.c_str(), converted ? &attributes : nullptr);
}

std::string userDataFolder(const std::string& subPath, bool create) {
  // Without the base (or its UTF-8 form) there is no such folder: joined
  // to nothing, the sub path would name a folder at the root of the drive.
  WCHAR base[MAX_PATH] = {0};
  if (SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base) != S_OK || !base[0])
    return std::string();
  std::string folder;
  if (!utf8Path(CStringW(base), folder)) return std::string();
  const std::string path = folder + kSeparator + subPath;
  if (create) createFolder(path, 0770);
  return path;
}

}  // namespace plat
}  // namespace qdn
