// The registry for reading: a table of keys and text values that the
// automation fills, opened and read through the Windows calls.

#include <windows.h>
#include <winauto.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "handles.h"
#include "winstate.h"
#include "wintext.h"

namespace {

// A key's full name: its root's number, a backslash and the path, folded
// to lower case (key names ignore letter case).
using KeyName = std::u16string;

std::mutex gRegistryMutex;
// Key -> (value name folded -> text).
std::map<KeyName, std::map<std::u16string, std::u16string>>& registryTable() {
  static auto* t = new std::map<KeyName, std::map<std::u16string, std::u16string>>;
  return *t;
}

class KeyObject : public qdnwin::KernelObject {
 public:
  explicit KeyObject(KeyName name) : name(std::move(name)) {}
  const KeyName name;
};

bool isRoot(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS;
}

std::u16string trimSeparators(std::u16string path) {
  while (!path.empty() && path.front() == u'\\') path.erase(path.begin());
  while (!path.empty() && path.back() == u'\\') path.pop_back();
  return path;
}

KeyName keyName(HKEY root, const std::u16string& path) {
  const std::string number = std::to_string(static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(root)));
  return qdnwin::foldCase(std::u16string(number.begin(), number.end()) + u"\\" + trimSeparators(path));
}

// The full name under which a handle's sub-key is kept; false for a handle
// that is neither a root nor an open key.
bool resolve(HKEY key, LPCWSTR subKey, KeyName& out) {
  const std::u16string sub = subKey ? subKey : u"";
  if (isRoot(key)) {
    out = keyName(key, sub);
    return true;
  }
  auto object = qdnwin::handleObjectAs<KeyObject>(reinterpret_cast<HANDLE>(key));
  if (!object) return false;
  const std::u16string rest = qdnwin::foldCase(trimSeparators(sub));
  out = rest.empty() ? object->name : object->name + u"\\" + rest;
  return true;
}

}  // namespace

QDNWIN_REFUSABLE LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD /*options*/, REGSAM samDesired, PHKEY result) {
  QDNWIN_CAN_FAIL("RegOpenKeyExW", ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED);
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  // Reading is all the table offers.
  const REGSAM reading = KEY_READ | KEY_WOW64_64KEY | KEY_WOW64_32KEY;
  if (samDesired & ~reading) return ERROR_ACCESS_DENIED;
  // Without memory for the key's name or record, no key opens.
  return qdnwin::failsWithoutMemory(LSTATUS{ERROR_NOT_ENOUGH_MEMORY}, [&]() -> LSTATUS {
    KeyName name;
    if (!resolve(key, subKey, name)) return ERROR_INVALID_HANDLE;
    {
      std::lock_guard<std::mutex> lock(gRegistryMutex);
      if (!registryTable().count(name)) return ERROR_FILE_NOT_FOUND;
    }
    *result = reinterpret_cast<HKEY>(qdnwin::openHandle(std::make_shared<KeyObject>(name)));
    return ERROR_SUCCESS;
  });
}

QDNWIN_REFUSABLE LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize) {
  QDNWIN_CAN_FAIL("RegQueryValueExW", ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED);
  if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  // Without memory for the names or the value's copy, nothing is read.
  std::u16string text;
  const LSTATUS found = qdnwin::failsWithoutMemory(LSTATUS{ERROR_NOT_ENOUGH_MEMORY}, [&]() -> LSTATUS {
    KeyName name;
    if (!resolve(key, nullptr, name)) return ERROR_INVALID_HANDLE;
    std::lock_guard<std::mutex> lock(gRegistryMutex);
    auto k = registryTable().find(name);
    if (k == registryTable().end()) return ERROR_FILE_NOT_FOUND;
    auto v = k->second.find(qdnwin::foldCase(valueName ? valueName : u""));
    if (v == k->second.end()) return ERROR_FILE_NOT_FOUND;
    text = v->second;
    return ERROR_SUCCESS;
  });
  if (found != ERROR_SUCCESS) return found;
  if (type) *type = REG_SZ;
  const DWORD needed = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
  if (!data) {
    if (dataSize) *dataSize = needed;
    return ERROR_SUCCESS;
  }
  if (*dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, text.c_str(), needed);
  *dataSize = needed;
  return ERROR_SUCCESS;
}

QDNWIN_REFUSABLE LSTATUS RegCloseKey(HKEY key) {
  // Windows fails it only for a handle that is not open (or a timer not
  // set): the release of one that is never fails.
  QDNWIN_CANNOT_FAIL("RegCloseKey");
  if (isRoot(key)) return ERROR_SUCCESS;
  if (!qdnwin::handleObjectAs<KeyObject>(reinterpret_cast<HANDLE>(key))) return ERROR_INVALID_HANDLE;
  CloseHandle(reinterpret_cast<HANDLE>(key));
  return ERROR_SUCCESS;
}

namespace winauto {

void setRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName, const std::string& text) {
  std::lock_guard<std::mutex> lock(gRegistryMutex);
  const std::u16string path = trimSeparators(qdnwin::toUtf16(keyPath));
  // Its parents exist too.
  for (size_t at = path.find(u'\\'); at != std::u16string::npos; at = path.find(u'\\', at + 1))
    registryTable()[keyName(root, path.substr(0, at))];
  auto& values = registryTable()[keyName(root, path)];
  if (!valueName.empty() || !text.empty()) values[qdnwin::foldCase(qdnwin::toUtf16(valueName))] = qdnwin::toUtf16(text);
}

void clearRegistry() {
  std::lock_guard<std::mutex> lock(gRegistryMutex);
  registryTable().clear();
}

}  // namespace winauto
