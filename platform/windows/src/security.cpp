// The process token, SIDs, access lists in SDDL text and folders made with
// them. POSIX has one owner where Windows has access entries per trustee:
// the current user's entry becomes the owner's permission bits, and the
// entries of other trustees (administrators, the local system account) have
// no counterpart, so the group and other bits stay 0.

#include <sddl.h>
#include <windows.h>
#include <winauto.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "handles.h"
#include "kernel.h"
#include "winstate.h"
#include "wintext.h"

namespace {

// Carries no data. The type alone tells a token handle from other handles, and the user is read
// from the process when asked for.
class TokenObject : public qdnwin::KernelObject {};

// A fixed value, not an opened handle; OpenProcessToken recognises it by comparison.
const HANDLE kCurrentProcess = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));

// S-1-5-21-<machine>-<relative id>: the machine part is fixed, the relative
// id follows the POSIX user (1000 + uid, where Windows numbers its users).
constexpr DWORD kMachine[3] = {3141592653u, 2718281828u, 1414213562u};
constexpr size_t kSidSubAuthorities = 5;
// One byte for the revision, one for the count and six for the authority, then four for each
// sub-authority: 28 in all.
constexpr size_t kSidBytes = 8 + 4 * kSidSubAuthorities;

// The buffer must hold kSidBytes. The parts are copied bytewise, so it needs no particular
// alignment.
void writeUserSid(BYTE* out) {
  out[0] = 1;  // revision
  out[1] = kSidSubAuthorities;
  const BYTE authority[6] = {0, 0, 0, 0, 0, 5};  // NT authority
  std::memcpy(out + 2, authority, 6);
  // For uid 1000 the last part is 2000.
  const DWORD sub[kSidSubAuthorities] = {21, kMachine[0], kMachine[1], kMachine[2], 1000u + ::getuid()};
  std::memcpy(out + 8, sub, sizeof sub);
}

std::string sidText(const BYTE* sid) {
  uint64_t authority = 0;
  // The authority is stored with its highest byte first, so 0, 0, 0, 0, 0, 5 reads as 5. The
  // sub-authorities are in the machine's own byte order and are copied as they are.
  for (int i = 0; i < 6; ++i) authority = (authority << 8) | sid[2 + i];
  std::string text = "S-" + std::to_string(sid[0]) + "-";
  // SID text writes an authority that needs more than 32 bits as 12 hex digits, and a smaller one
  // in decimal.
  if (authority >> 32) {
    char hex[20];
    std::snprintf(hex, sizeof hex, "0x%012llX", static_cast<unsigned long long>(authority));
    text += hex;
  } else {
    text += std::to_string(authority);
  }
  // The count comes from the SID itself, so the caller must make sure that many parts are present.
  for (int i = 0; i < sid[1]; ++i) {
    DWORD part;
    std::memcpy(&part, sid + 8 + 4 * i, 4);
    text += "-" + std::to_string(part);
  }
  return text;
}

std::string userSidText() {
  BYTE sid[kSidBytes];
  writeUserSid(sid);
  return sidText(sid);
}

// A security descriptor as this layer hands it out: the POSIX owner bits it
// grants the current user and its text, in one block freed by LocalFree.
constexpr uint32_t kDescriptorMagic = 0x53444C31;  // "SDL1"
// The text runs on past the declared single element: the block is allocated with room for all of
// it, and textLength gives its length.
struct DescriptorBlock {
  uint32_t magic;
  uint32_t ownerBits;
  uint32_t textLength;
  char16_t text[1];
};

// The owner bits of an SDDL text (see above), or -1 when it is not one.
int parseAccessList(const std::string& sddl) {
  // A result of 0 is not a failure: it means a well-formed text that grants the current user
  // nothing, for example one that names just administrators.
  if (sddl.compare(0, 2, "D:") != 0) return -1;
  const std::string user = userSidText();
  unsigned allowed = 0, denied = 0;
  size_t at = 2;
  // Optional DACL flags: protected, auto-inherited.
  while (at < sddl.size() && sddl[at] != '(') {
    if (sddl.compare(at, 2, "AI") == 0 || sddl.compare(at, 2, "AR") == 0) at += 2;
    else if (sddl[at] == 'P') at += 1;
    else return -1;
  }
  while (at < sddl.size()) {
    if (sddl[at] != '(') return -1;
    const size_t close = sddl.find(')', at);
    if (close == std::string::npos) return -1;
    std::vector<std::string> fields;
    size_t start = at + 1;
    for (;;) {
      const size_t semi = sddl.find(';', start);
      // A semicolon past the closing bracket belongs to the next entry, so the last field ends at
      // the bracket. Empty fields are kept: (A;;GA;;;BA) gives the six fields A, empty, GA, empty,
      // empty and BA.
      if (semi == std::string::npos || semi > close) {
        fields.push_back(sddl.substr(start, close - start));
        break;
      }
      fields.push_back(sddl.substr(start, semi - start));
      start = semi + 1;
    }
    at = close + 1;
    if (fields.size() != 6) return -1;
    const std::string &type = fields[0], &flags = fields[1], &rights = fields[2], &trustee = fields[5];
    if (type != "A" && type != "D") return -1;
    // Flags are two letters each; refusing an odd length here means the loop takes whole pairs.
    if (flags.size() % 2) return -1;
    for (size_t i = 0; i < flags.size(); i += 2) {
      const std::string flag = flags.substr(i, 2);
      // The flags are checked for spelling, but they do not change the resulting bits.
      if (flag != "OI" && flag != "CI" && flag != "NP" && flag != "IO" && flag != "ID") return -1;
    }
    if (rights.empty() || rights.size() % 2) return -1;
    // The rights map to one octal digit of a POSIX mode: GRGX gives 4 + 1 = 5, and GA gives 7.
    unsigned bits = 0;
    for (size_t i = 0; i < rights.size(); i += 2) {
      const std::string right = rights.substr(i, 2);
      if (right == "GA") bits |= 7;
      else if (right == "GR") bits |= 4;
      else if (right == "GW") bits |= 2;
      else if (right == "GX") bits |= 1;
      else return -1;
    }
    // These two fields hold object GUIDs in SDDL; entries that use them are refused.
    if (!fields[3].empty() || !fields[4].empty()) return -1;
    const bool alias = trustee.size() == 2 && (trustee == "BA" || trustee == "SY" || trustee == "WD" ||
                                               trustee == "AU" || trustee == "BU" || trustee == "CO");
    if (!alias && trustee.compare(0, 4, "S-1-") != 0) return -1;
    // Other trustees are skipped only after their entry has passed the checks, so a malformed
    // entry for anyone refuses the whole text. Groups the user may belong to, even WD for
    // everyone, do not count towards the bits.
    if (trustee != user) continue;
    (type == "A" ? allowed : denied) |= bits;
  }
  // A denial wins wherever it stands in the list: 7 allowed and 2 denied leave 5.
  return static_cast<int>(allowed & ~denied & 7u);
}

// Guards the table of folders and their access lists.
std::mutex gSecurityMutex;
std::map<std::string, std::string>& accessLists() {
  static auto* lists = new std::map<std::string, std::string>;
  return *lists;
}

std::string folderKey(const std::string& posix) {
  // Different spellings of a folder must meet in one key: /a/b/../c/ becomes /a/c. This works on
  // the text alone, so symbolic links are not followed.
  std::string key = std::filesystem::path(posix).lexically_normal().string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

}  // namespace

QDNWIN_REFUSABLE HANDLE GetCurrentProcess() {
  QDNWIN_CANNOT_FAIL("GetCurrentProcess");
  return kCurrentProcess;
}

QDNWIN_REFUSABLE BOOL OpenProcessToken(HANDLE processHandle, DWORD desiredAccess, HANDLE* tokenHandle) {
  QDNWIN_CAN_FAIL("OpenProcessToken", FALSE, ERROR_ACCESS_DENIED);
  if (!tokenHandle) return FALSE;
  *tokenHandle = nullptr;
  // The output is cleared before this test, so a refused call leaves a null handle.
  if (processHandle != kCurrentProcess || !(desiredAccess & TOKEN_QUERY)) return FALSE;
  *tokenHandle = qdnwin::openHandle(std::make_shared<TokenObject>());
  return TRUE;
}

QDNWIN_REFUSABLE BOOL GetTokenInformation(HANDLE tokenHandle, TOKEN_INFORMATION_CLASS informationClass, LPVOID tokenInformation,
                         DWORD tokenInformationLength, DWORD* returnLength) {
  QDNWIN_CAN_FAIL("GetTokenInformation", FALSE, ERROR_ACCESS_DENIED);
  if (!qdnwin::handleObjectAs<TokenObject>(tokenHandle) || informationClass != TokenUser) return FALSE;
  const DWORD needed = sizeof(TOKEN_USER) + kSidBytes;
  // Written before the buffer is checked, so a caller can first ask for the size without a buffer
  // and then call again with one large enough.
  if (returnLength) *returnLength = needed;
  if (!tokenInformation || tokenInformationLength < needed) return FALSE;
  auto* user = static_cast<TOKEN_USER*>(tokenInformation);
  // The SID is placed right behind the structure in the caller's buffer, and User.Sid points
  // there. It lives as long as that buffer, and a copy of the structure still points into the
  // original.
  BYTE* sid = static_cast<BYTE*>(tokenInformation) + sizeof(TOKEN_USER);
  writeUserSid(sid);
  user->User.Sid = sid;
  user->User.Attributes = 0;
  return TRUE;
}

QDNWIN_REFUSABLE BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* stringSid) {
  QDNWIN_CAN_FAIL("ConvertSidToStringSidW", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  if (!sid || !stringSid) return FALSE;
  const auto* bytes = static_cast<const BYTE*>(sid);
  // A SID has at most 15 sub-authorities; the check bounds how far sidText reads.
  if (bytes[0] != 1 || bytes[1] > 15) return FALSE;
  const std::u16string text = qdnwin::toUtf16(sidText(bytes));
  // The string belongs to the caller, who frees it with LocalFree.
  auto* out = static_cast<char16_t*>(qdnwin::localAlloc((text.size() + 1) * sizeof(char16_t)));
  if (!out) return FALSE;
  std::copy(text.begin(), text.end(), out);
  *stringSid = out;
  return TRUE;
}

QDNWIN_REFUSABLE BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR stringSecurityDescriptor, DWORD stringSDRevision,
                                                          PSECURITY_DESCRIPTOR* securityDescriptor,
                                                          PULONG securityDescriptorSize) {
  QDNWIN_CAN_FAIL("ConvertStringSecurityDescriptorToSecurityDescriptorW", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  if (!stringSecurityDescriptor || !securityDescriptor || stringSDRevision != SDDL_REVISION_1) return FALSE;
  *securityDescriptor = nullptr;
  const std::u16string text = stringSecurityDescriptor;
  // Parsed before anything is allocated, so a malformed text leaves the output null with nothing
  // to free.
  const int owner = parseAccessList(qdnwin::toUtf8(text));
  if (owner < 0) return FALSE;
  // The structure's own size, 16 bytes with padding, already includes the first character, so a
  // text of 10 characters takes 36 bytes and leaves room behind it.
  const size_t bytes = sizeof(DescriptorBlock) + text.size() * sizeof(char16_t);
  auto* block = static_cast<DescriptorBlock*>(qdnwin::localAlloc(bytes));
  if (!block) return FALSE;
  block->magic = kDescriptorMagic;
  block->ownerBits = static_cast<uint32_t>(owner);
  block->textLength = static_cast<uint32_t>(text.size());
  std::copy(text.begin(), text.end(), block->text);
  if (securityDescriptorSize) *securityDescriptorSize = static_cast<ULONG>(bytes);
  *securityDescriptor = block;
  return TRUE;
}

QDNWIN_REFUSABLE BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes) {
  QDNWIN_CAN_FAIL("CreateDirectoryW", FALSE, ERROR_ACCESS_DENIED);
  if (!pathName || !*pathName) return FALSE;
  const std::string path = qdnwin::posixPath(pathName);
  const auto* block = securityAttributes
                          ? static_cast<const DescriptorBlock*>(securityAttributes->lpSecurityDescriptor)
                          : nullptr;
  // The mark is tested before the folder is made, so a descriptor of another layout creates
  // nothing. Attributes without a descriptor leave the block null and take the default branch.
  if (block && block->magic != kDescriptorMagic) return FALSE;
  if (block) {
    // Moves the digit to the owner's place: 7 becomes 0700 and 5 becomes 0500, with group and
    // others at 0.
    const mode_t mode = static_cast<mode_t>(block->ownerBits) << 6;
    if (::mkdir(path.c_str(), mode) != 0) return FALSE;
    ::chmod(path.c_str(), mode);  // the umask must not narrow the access list
  } else {
    // The default: the platform's, but never writable by everyone.
    if (::mkdir(path.c_str(), 0777) != 0) return FALSE;
    struct stat st {};
    // If others can write after the umask was applied, that bit is removed: 0777 becomes 0775. The
    // group's bits stay as they are.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWOTH)) ::chmod(path.c_str(), st.st_mode & 0775);
  }
  std::lock_guard<std::mutex> lock(gSecurityMutex);
  // Recorded once the folder exists. A folder made without a descriptor removes the entry instead,
  // since a list left from an earlier folder at the same path would no longer describe it.
  if (block) accessLists()[folderKey(path)] = qdnwin::toUtf8(std::u16string(block->text, block->textLength));
  else accessLists().erase(folderKey(path));
  return TRUE;
}

namespace winauto {

std::string currentUserSid() { return userSidText(); }

std::string folderAccessList(const std::string& posixPath) {
  std::lock_guard<std::mutex> lock(gSecurityMutex);
  auto found = accessLists().find(folderKey(posixPath));
  // An empty text means that no list is recorded for the folder.
  return found == accessLists().end() ? std::string() : found->second;
}

int accessListMode(const std::string& sddl) {
  const int owner = parseAccessList(sddl);
  // The failure value is passed on unshifted, since -1 moved by six bits would no longer be -1.
  // Read and execute for the user, 5, becomes 0500.
  return owner < 0 ? -1 : owner << 6;
}

std::string posixPath(const std::string& windowsPath) { return qdnwin::posixPath(windowsPath); }

}  // namespace winauto
