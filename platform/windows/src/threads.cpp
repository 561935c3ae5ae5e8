// Processes and threads: identities, thread snapshots and thread times,
// read from the system's process table. Creation times are given on the
// layer's clock, so that they compare with GetSystemTimeAsFileTime.

#include <tlhelp32.h>
#include <windows.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "handles.h"
#include "kernel.h"
#include "winstate.h"

namespace {

struct Snapshot : qdnwin::KernelObject {
  std::vector<THREADENTRY32> entries;
  size_t next = 0;
};

struct ThreadObject : qdnwin::KernelObject {
  DWORD processId = 0;
  DWORD threadId = 0;
};

// The numeric entries of a folder of the process table, in the order the
// system lists them.
std::vector<DWORD> numericEntries(const std::string& folder) {
  std::vector<DWORD> out;
  const qdnwin::OpenFolder dir = qdnwin::openFolder(folder);
  if (!dir) return out;
  while (dirent* e = readdir(dir.get())) {
    char* end = nullptr;
    const unsigned long n = std::strtoul(e->d_name, &end, 10);
    if (end != e->d_name && *end == 0) out.push_back(static_cast<DWORD>(n));
  }
  return out;
}

// The fields of a thread's stat line after the command name, so that
// field 3 of the line (the state) is at index 0.
bool statFields(DWORD processId, DWORD threadId, std::vector<std::string>& fields) {
  std::ifstream in("/proc/" + std::to_string(processId) + "/task/" + std::to_string(threadId) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return false;
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(line.substr(close + 1));
  fields.clear();
  for (std::string f; rest >> f;) fields.push_back(f);
  return fields.size() > 19;
}

// The process that owns a thread, from the thread's status; 0 when there
// is no such thread.
DWORD owningProcess(DWORD threadId) {
  std::ifstream in("/proc/" + std::to_string(threadId) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Tgid:", 0) == 0) return static_cast<DWORD>(std::strtoul(line.c_str() + 5, nullptr, 10));
  return 0;
}

void toFileTime(int64_t value, LPFILETIME out) {
  if (!out) return;
  const auto v = static_cast<uint64_t>(value);
  out->dwLowDateTime = static_cast<DWORD>(v);
  out->dwHighDateTime = static_cast<DWORD>(v >> 32);
}

}  // namespace

QDNWIN_REFUSABLE DWORD GetCurrentThreadId(void) {
  QDNWIN_CANNOT_FAIL("GetCurrentThreadId");
  return qdnwin::currentThreadId();
}

QDNWIN_REFUSABLE HANDLE CreateToolhelp32Snapshot(DWORD flags, DWORD /*processId*/) {
  QDNWIN_CAN_FAIL("CreateToolhelp32Snapshot", INVALID_HANDLE_VALUE, ERROR_NOT_ENOUGH_MEMORY);
  if (qdnwin::injectedFailure("CreateToolhelp32Snapshot")) return INVALID_HANDLE_VALUE;
  if (!(flags & TH32CS_SNAPTHREAD)) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto snapshot = std::make_shared<Snapshot>();
  std::vector<DWORD> processes = numericEntries("/proc");
  std::sort(processes.begin(), processes.end());
  for (DWORD pid : processes) {
    for (DWORD tid : numericEntries("/proc/" + std::to_string(pid) + "/task")) {
      THREADENTRY32 e{};
      e.dwSize = sizeof e;
      e.th32ThreadID = tid;
      e.th32OwnerProcessID = pid;
      e.tpBasePri = 8;
      snapshot->entries.push_back(e);
    }
  }
  return qdnwin::openHandle(snapshot);
}

namespace {

BOOL snapshotEntry(HANDLE snapshot, LPTHREADENTRY32 entry, bool first) {
  auto s = qdnwin::handleObjectAs<Snapshot>(snapshot);
  if (!s) {
    qdnwin::setLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!entry || entry->dwSize < sizeof(THREADENTRY32)) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (first) s->next = 0;
  if (s->next >= s->entries.size()) {
    qdnwin::setLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *entry = s->entries[s->next++];
  return TRUE;
}

}  // namespace

QDNWIN_REFUSABLE BOOL Thread32First(HANDLE snapshot, LPTHREADENTRY32 entry) {
  QDNWIN_CAN_FAIL("Thread32First", FALSE, ERROR_NO_MORE_FILES);
  return snapshotEntry(snapshot, entry, true);
}

QDNWIN_REFUSABLE BOOL Thread32Next(HANDLE snapshot, LPTHREADENTRY32 entry) {
  QDNWIN_CAN_FAIL("Thread32Next", FALSE, ERROR_NO_MORE_FILES);
  return snapshotEntry(snapshot, entry, false);
}

QDNWIN_REFUSABLE HANDLE OpenThread(DWORD /*desiredAccess*/, BOOL /*inheritHandle*/, DWORD threadId) {
  QDNWIN_CAN_FAIL("OpenThread", nullptr, ERROR_ACCESS_DENIED);
  if (qdnwin::injectedFailure("OpenThread")) return nullptr;
  const DWORD processId = threadId ? owningProcess(threadId) : 0;
  if (!processId) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto thread = std::make_shared<ThreadObject>();
  thread->processId = processId;
  thread->threadId = threadId;
  return qdnwin::openHandle(thread);
}

QDNWIN_REFUSABLE BOOL GetThreadTimes(HANDLE thread, LPFILETIME creationTime, LPFILETIME exitTime, LPFILETIME kernelTime,
                    LPFILETIME userTime) {
  QDNWIN_CAN_FAIL("GetThreadTimes", FALSE, ERROR_ACCESS_DENIED);
  if (qdnwin::injectedFailure("GetThreadTimes")) return FALSE;
  auto t = qdnwin::handleObjectAs<ThreadObject>(thread);
  std::vector<std::string> fields;
  if (!t || !statFields(t->processId, t->threadId, fields)) {
    qdnwin::setLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const int64_t ticksPerSecond = sysconf(_SC_CLK_TCK);
  const auto ticks = [&](size_t index) { return std::strtoll(fields[index].c_str(), nullptr, 10); };
  // Fields 14, 15 and 22 of the line: user time, system time and start
  // time, in clock ticks; the start time counts from boot.
  const int64_t userTicks = ticks(11);
  const int64_t kernelTicks = ticks(12);
  const int64_t startBootNs = ticks(19) * (1000000000LL / ticksPerSecond);
  int64_t created = 0;
  {
    qdnwin::State& s = qdnwin::State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A thread started some real time before or after the anchor is placed
    // as far before or after the anchor's system time; none is placed
    // after the layer's present, as no thread is created in the future.
    created = std::min(s.clock.anchorSystemTime + (startBootNs - s.clock.anchorBootNs) / 100, s.clock.systemTime);
  }
  toFileTime(created, creationTime);
  toFileTime(0, exitTime);
  toFileTime(kernelTicks * (10000000LL / ticksPerSecond), kernelTime);
  toFileTime(userTicks * (10000000LL / ticksPerSecond), userTime);
  return TRUE;
}
