// The debugger output, kept in memory for the tests.

#include <windows.h>
#include <winauto.h>

#include <mutex>
#include <string>
#include <vector>

#include "wintext.h"
#include "winstate.h"

namespace {
// Both output calls append their text to one list under this lock, the wide one after conversion
// to UTF-8; readers get a copy, so later output does not change it.
std::mutex gMutex;
std::vector<std::string>& lines() {
  // The list is not deleted, so output from destructors at exit still finds it.
  static std::vector<std::string>* kept = new std::vector<std::string>;
  return *kept;
}
}  // namespace

QDNWIN_REFUSABLE void OutputDebugStringA(LPCSTR text) {
  QDNWIN_CANNOT_FAIL("OutputDebugStringA");
  if (!text) return;
  std::lock_guard<std::mutex> lock(gMutex);
  lines().emplace_back(text);
}

void OutputDebugStringW(LPCWSTR text) {
  if (!text) return;
  std::lock_guard<std::mutex> lock(gMutex);
  lines().push_back(qdnwin::toUtf8(text));
}

namespace winauto {

std::vector<std::string> debugOutput() {
  std::lock_guard<std::mutex> lock(gMutex);
  return lines();
}

void clearDebugOutput() {
  std::lock_guard<std::mutex> lock(gMutex);
  lines().clear();
}

}  // namespace winauto
