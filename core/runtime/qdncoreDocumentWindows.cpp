/*
 * Keeps the core registry's map from open document handles to the windows that show them. On
 * opening, it collects the visible document windows, keeps those whose parent or owner chain ends
 * at the application's main window, and drops those already recorded for other documents. A window
 * is recorded only when exactly one remains, so an ambiguous result leaves the map unchanged. On
 * closing, the current document's entry is removed, which keeps the next comparison against known
 * windows correct.
 */
#include "qdncoreDocumentWindows.h"

#include <AIContext.h>

#include <string>

#include "qdnaipDocument.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreIntPluginSubclass.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace core {

namespace {

// The class the host registers for the windows that show its documents.
const char kDocumentWindowClass[] = "OWL.Document";

// Owner chains are short; the bound only guards against a chain that loops.
constexpr int kMaxOwnerChain = 256;

// Asks through the call that matches the window's own character set; the wide name is converted to
// UTF-8 so both branches compare with the same narrow constant. A failed query gives an empty
// string, which matches no class.
std::string classNameOf(HWND window) {
  if (IsWindowUnicode(window)) {
    WCHAR name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return length > 0 ? utils::wideToUtf8(std::u16string(name, static_cast<size_t>(length))) : std::string();
  }
  char name[256] = {};
  const int length = GetClassNameA(window, name, 256);
  return length > 0 ? std::string(name, static_cast<size_t>(length)) : std::string();
}

// The core registry and the host's current document, each with its log
// lines; false, after the line of what is missing, without either. The
// host's refusal of the document stops the tracking quietly, as no document
// does: it is the framework's own work inside the notification, and the
// client's handlers of the notification run all the same.
bool registryAndCurrentDocument(const __IntPluginSubclass& plugin, CoreGlobals*& globals, AIDocumentHandle& handle) {
  globals = coreGlobals();
  if (!globals) {
    plugin.startupLog("qdn_core globals appear to be missing\n");
    return false;
  }
  plugin.startupLog("Getting current document\n");
  aip::Illustrator* host = aip::Illustrator::instance();
  AIErr refused = kNoErr;
  aip::Document* document = host ? host->currentDocument(&refused) : nullptr;
  // A null handle stands for three cases alike: no host object, no document, or a refusal.
  handle = document && aip::neutralAnswer(refused, aip::NeutralPlace::kDocumentWindowTracking) ? document->documentHandle()
                                                                                               : nullptr;
  if (!handle) {
    plugin.startupLog("Current document acquisition failed\n");
    return false;
  }
  return true;
}

}  // namespace

// Returns TRUE on every path, because FALSE would end the enumeration early. EnumChildWindows
// already visits all descendants and this callback calls it again for each of them, so a nested
// window is met several times; the seen set lets it into the list once.
BOOL CALLBACK collectDocumentWindows(HWND window, LPARAM collector) {
  auto* found = reinterpret_cast<__DocumentWindowCollector*>(collector);
  if (!window || !found || !IsWindowVisible(window)) return TRUE;
  EnumChildWindows(window, &collectDocumentWindows, collector);
  if (classNameOf(window) == kDocumentWindowClass && found->seen.insert(window).second)
    found->windows.push_back(window);
  return TRUE;
}

// GWLP_HWNDPARENT gives the parent of a child window and the owner of a top-level one, so the
// climb passes through both kinds of link. With document window, frame, main window as the chain,
// the result is the main window.
HWND __topMostOwner(HWND window) {
  HWND top = window;
  for (int step = 0; top && step < kMaxOwnerChain; ++step) {
    const LONG_PTR up =
        IsWindowUnicode(top) ? GetWindowLongPtrW(top, GWLP_HWNDPARENT) : GetWindowLongPtrA(top, GWLP_HWNDPARENT);
    if (!up) break;
    top = reinterpret_cast<HWND>(up);
  }
  return top;
}

void __IntPluginSubclass::onDocumentOpened() {
  log("Starting intermediate plugin doc opened handler\n");
  const AIContextSuite* context = aip::suite(aip::sAIContext, kAIContextSuite, kAIContextSuiteVersion);
  CoreGlobals* globals = nullptr;
  AIDocumentHandle handle = nullptr;
  if (!registryAndCurrentDocument(*this, globals, handle)) return;
  log("Checking for current document HWND\n");
  // A document that already has an entry keeps its first window.
  if (globals->documentWindows.count(handle)) {
    log("HWND already acquired for current document\n");
    return;
  }
  log("Getting main Illustrator HWND\n");
  AIWindowRef mainWindow = nullptr;
  if (context &&
      !aip::neutralAnswer(context->GetPlatformAppWindow(&mainWindow), aip::NeutralPlace::kDocumentWindowTracking))
    mainWindow = nullptr;
  if (!mainWindow) {
    log("Main Illustrator HWND acquisition failed\n");
    return;
  }
  log("Enumerating all open windows\n");
  __DocumentWindowCollector collector;
  EnumWindows(&collectDocumentWindows, reinterpret_cast<LPARAM>(&collector));
  log("Finished enumerating\n");
  if (collector.windows.empty()) {
    log("No data returned from enumerator\n");
    return;
  }
  log("Looking for descendants of main AI window\n");
  std::set<HWND> known;
  for (const auto& [document, window] : globals->documentWindows)
    if (window) known.insert(window);
  std::vector<HWND> fresh;
  for (HWND window : collector.windows)
    if (__topMostOwner(window) == static_cast<HWND>(mainWindow) && !known.count(window)) fresh.push_back(window);
  // With windows A, B and C under the main window and A and B recorded, only C is fresh and is
  // taken. Were B unrecorded, two would remain and neither could be tied to this document.
  if (fresh.size() != 1) {
    log("Number of found new document windows doesn't fit assumptions\n");
    return;
  }
  log("New document window found\n");
  globals->documentWindows.emplace(handle, fresh.front());
  log("Ending intermediate plugin doc opened handler\n");
}

void __IntPluginSubclass::onDocumentAboutToClose() {
  log("Starting intermediate plugin doc closed handler\n");
  CoreGlobals* globals = nullptr;
  AIDocumentHandle handle = nullptr;
  if (!registryAndCurrentDocument(*this, globals, handle)) return;
  log("Forgetting document HWND, if applicable\n");
  // Erasing a handle without an entry does nothing. A stale entry would make a reused window
  // handle count as known, or a reused document handle as already acquired.
  globals->documentWindows.erase(handle);
  log("Ending intermediate plugin doc closed handler\n");
}

}  // namespace core
}  // namespace qdn
