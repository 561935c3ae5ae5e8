// Every Windows function that can be made to fail and that the product's
// roads call, refused through vorlane-host on every call and on its first
// call only: the start-up with its welcome, the search on open one frame at
// a time and all at once, a change of the preferences with OK, the About
// box with its update check against a local server, the search by command,
// the help panel with "Open in browser", and quitting. Whatever Windows refuses, a run ends by
// itself without a crash, its preferences file stays whole and nothing is
// set aside, it ends with status 0 and nothing on standard error or status
// 1 and the lines telling what failed, each road shows what it shows in a
// run with nothing refused or the plug-in told a failure on it, and the
// choices are kept or their loss told: a refusal is never shown as a clean
// result.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qdnTestHttpServer.h"
#include "qdnTestSupport.h"
#include "qdnTestSweepShare.h"
#include "qdnTestUserSees.h"

namespace {
// The file's own names, apart from those of the folder's other tests.
namespace vorlaneHostWindowsErrorsTest {

namespace fs = std::filesystem;
using qdntest::linesOf;
using qdntest::runCommand;
using qdntest::shellQuote;

// Overflowing frames open to the search, locked and hidden, and one whose
// text fits.
const char* kDocument = R"({"name": "Roads", "layers": [
  {"name": "Front", "art": [
    {"type": "text", "kind": "area", "name": "Open", "bounds": [0, 0, 80, 20], "text": "An overflowing story text",
     "capacity": 8},
    {"type": "text", "kind": "area", "name": "Locked", "bounds": [0, 30, 80, 20], "text": "Another overflowing text",
     "capacity": 8, "locked": true},
    {"type": "text", "kind": "area", "name": "Hidden", "bounds": [0, 60, 80, 20], "text": "A hidden overflowing text",
     "capacity": 8, "hidden": true},
    {"type": "text", "kind": "area", "name": "Fits", "bounds": [0, 90, 80, 20], "text": "Fits", "capacity": 40}]}]})";

// The runs of one row, on one application-data folder: the first starts
// the product for the first time (its welcome), searches on open one frame
// at a time, changes the preferences to all at once, skipping locked and
// hidden frames, with OK, and checks for updates from the About box; the
// second searches on open with those choices and opens the documentation
// in the help panel and from there in the browser.
const char* kFirstRun =
    "--menu 'Kelmore Plugins>Vorlane...' --click 'Vorlane Preferences>All at once' --click 'Vorlane "
    "Preferences>Skip locked or hidden items' --press 'Vorlane Preferences>OK' --menu 'About Kelmore "
    "Plugins>Vorlane...' --click 'About Vorlane>Check for updates' --menu 'Object Utilities>Vorlane...'";
const char* kSecondRun =
    "--menu 'Object Utilities>Vorlane...' --menu 'About Kelmore Plugins>Vorlane...' --click 'About "
    "Vorlane>Documentation' --click 'Vorlane Help>Open in browser'";

// What each run shows when nothing fails: with something refused, each is
// there or the plug-in told that something failed. (Made when asked
// for: the product's sights are the support library's.)
std::vector<qdntest::Sight> firstRunSights() {
  return {
      qdntest::kWelcomeSight, qdntest::kSearchResultSight, qdntest::kOpenFrameSelectedSight, qdntest::kPreferencesSight,
      qdntest::kAboutBoxSight,
      {"the update check's answer", {"control: label Your Vorlane plugin is up to date."}},
  };
}

std::vector<qdntest::Sight> secondRunSights() {
  return {
      qdntest::kSearchResultSight, qdntest::kOpenFrameSelectedSight,
      qdntest::kAboutBoxSight,
      {"the help panel", {"panel: Vorlane Help"}},
      {"the documentation in the browser", {"url: "}},
  };
}

// A run that takes this long (real time) hangs: a whole run takes seconds.
constexpr int kRunDeadlineSeconds = 150;

// The Windows functions that can be made to fail that the roads call
// (vorlane-host --windows-calls): every one Windows documents can fail, with
// the MFC members that wrap them.
const char* const kFunctions[] = {
    "BeginPaint",
    "CButton::Create",
    "CDialog::CreateFromTemplate",
    "CEdit::Create",
    "CGdiObject::DeleteObject",
    "COleDropTarget::Register",
    "CWnd::Create",
    "CWnd::CreateEx",
    "CWnd::DestroyWindow",
    "ConvertSidToStringSidW",
    "ConvertStringSecurityDescriptorToSecurityDescriptorW",
    "CreateCoreWebView2EnvironmentWithOptions",
    "CreateDirectoryW",
    "CreateFileW",
    "CreateFontIndirectW",
    "CreateFontW",
    "CreatePen",
    "CreateSolidBrush",
    "CreateStreamOnHGlobal",
    "CreateToolhelp32Snapshot",
    "CreateWindowExW",
    "DeleteObject",
    "DestroyWindow",
    "DrawTextExW",
    "DrawTextW",
    "EnumWindows",
    "FillRect",
    "FindFirstFileW",
    "FlushFileBuffers",
    "FrameRect",
    "Gdiplus::Graphics::DrawEllipse",
    "Gdiplus::Graphics::DrawImage",
    "Gdiplus::Graphics::DrawPath",
    "Gdiplus::Graphics::FillEllipse",
    "Gdiplus::Graphics::FillPath",
    "Gdiplus::Graphics::SetSmoothingMode",
    "Gdiplus::GraphicsPath::AddBezier",
    "Gdiplus::GraphicsPath::CloseFigure",
    "GetClipBox",
    "GetCursorInfo",
    "GetDC",
    "GetFileAttributesW",
    "GetFileSizeEx",
    "GetFileType",
    "GetFinalPathNameByHandleW",
    "GetFontData",
    "GetModuleHandleExW",
    "GetThreadTimes",
    "GetTokenInformation",
    "GetWindowDC",
    "GlobalAlloc",
    "HttpQueryInfoW",
    "InternetOpenUrlW",
    "InternetOpenW",
    "InternetReadFile",
    "LoadCursorW",
    "MoveFileExW",
    "MultiByteToWideChar",
    "OpenProcessToken",
    "OpenThread",
    "PolyDraw",
    "ReadFile",
    "RegOpenKeyExW",
    "RegisterClassExW",
    "RegisterWindowMessageW",
    "SHGetFolderPathW",
    "SelectObject",
    "SetBkColor",
    "SetBkMode",
    "SetPropA",
    "SetTextColor",
    "SetTimer",
    "SetWindowTextW",
    "Thread32First",
    "Thread32Next",
    "UnregisterClassW",
    "VerifyVersionInfoW",
    "VirtualAlloc",
    "WideCharToMultiByte",
    "WriteFile",
};

// The Windows functions the roads call that cannot fail: those Windows
// documents so, those whose failure has no defined result, the releases
// (of a handle, a device context, a timer) that Windows fails only for what
// is not held, and those it fails only for a window that does not exist
// (vorlane-host --windows-calls marks them).
const char* const kCannotFail[] = {
    "AfxFindModuleResourceHandle",
    "AfxGetModuleApp",
    "AfxGetModuleInstance",
    "CButton::OnChildNotify",
    "CDC::FromHandle",
    "CDialog::EndDialog",
    "CDialog::OnOK",
    "CDialog::PostModal",
    "CDialog::PreModal",
    "CGdiObject::Attach",
    "COleDropTarget::Revoke",
    "CWinApp::InitInstance",
    "CWnd::BeginPaint",
    "CWnd::DefWindowProc",
    "CWnd::Default",
    "CWnd::EndPaint",
    "CWnd::FromHandle",
    "CWnd::GetSafeHwnd",
    "CWnd::ModifyStyle",
    "CWnd::OnChildNotify",
    "CWnd::OnLButtonDown",
    "CWnd::OnLButtonUp",
    "CWnd::OnMouseLeave",
    "CWnd::OnMouseMove",
    "CWnd::OnWndMsg",
    "CWnd::RunModalLoop",
    "CWnd::SetWindowPos",
    "CWnd::WindowProc",
    "ClientToScreen",
    "CloseHandle",
    "DefWindowProcW",
    "EnableWindow",
    "EndPaint",
    "EnumChildWindows",
    "EnumFontFamiliesExW",
    "Gdiplus::Bitmap::FromStream",
    "Gdiplus::Image::GetHeight",
    "Gdiplus::Image::GetLastStatus",
    "Gdiplus::Image::GetWidth",
    "GetActiveWindow",
    "GetAncestor",
    "GetAsyncKeyState",
    "GetClassNameW",
    "GetClientRect",
    "GetCurrentProcess",
    "GetCurrentProcessId",
    "GetCurrentThreadId",
    "GetDesktopWindow",
    "GetDeviceCaps",
    "GetFocus",
    "GetKeyState",
    "GetLastError",
    "GetParent",
    "GetSystemMetrics",
    "GetSystemTimeAsFileTime",
    "GetTickCount",
    "GetWindowLongPtrW",
    "GetWindowRect",
    "GetWindowTextLengthW",
    "GetWindowTextW",
    "GlobalFree",
    "GlobalLock",
    "GlobalUnlock",
    "InflateRect",
    "InternetCloseHandle",
    "InvalidateRect",
    "InvalidateRgn",
    "IsChild",
    "IsWindow",
    "IsWindowEnabled",
    "IsWindowUnicode",
    "IsWindowVisible",
    "KillTimer",
    "LocalFree",
    "MapWindowPoints",
    "MoveWindow",
    "MulDiv",
    "PtInRect",
    "ReleaseDC",
    "SendMessageW",
    "SetActiveWindow",
    "SetCapture",
    "SetFocus",
    "SetWindowLongPtrW",
    "ShowWindow",
    "TrackMouseEvent",
    "VerSetConditionMask",
    "VirtualFree",
};

struct Row {
  const char* function;
  bool firstOnly;
};

void PrintTo(const Row& row, std::ostream* out) {
  *out << row.function << (row.firstOnly ? ", its first call" : ", every call");
}

std::vector<Row> rows() {
  std::vector<Row> out;
  for (const char* f : kFunctions)
    for (bool firstOnly : {false, true}) out.push_back({f, firstOnly});
  return out;
}

// The rows whose runs once failed, run in every share of the sweep: a
// window or control that could not be made (std::terminate from delayed
// work, or a request's handle left open), a hidden window's class not
// registered, a modal dialog's property not set, timers refused, the
// system's list of threads refused, a maker folder that could not be made
// or looked at, no base folder for the user's data, and the failed update
// check's alert lost as the run quit (no internet handle had been opened).
const Row kOnceFailed[] = {
    {"CButton::Create", false},    {"CDialog::CreateFromTemplate", false}, {"CEdit::Create", false},
    {"CWnd::CreateEx", false},     {"CreateWindowExW", false},              {"CreateWindowExW", true},
    {"RegisterClassExW", false},   {"RegisterClassExW", true},              {"SetPropA", false},
    {"SetTimer", false},           {"CreateToolhelp32Snapshot", false},     {"OpenThread", false},
    {"GetThreadTimes", false},     {"Thread32First", false},                {"CreateDirectoryW", false},
    {"GetFileAttributesW", false}, {"SHGetFolderPathW", false},             {"SHGetFolderPathW", true},
    {"InternetOpenW", false},
};

bool onceFailed(const Row& row) {
  for (const Row& failed : kOnceFailed)
    if (std::string(failed.function) == row.function && failed.firstOnly == row.firstOnly) return true;
  return false;
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (char c : std::string(info.param.function))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name + (info.param.firstOnly ? "_First" : "_Every");
}

// The maker's site: the update check hears that this version is the
// latest; every other page is empty.
class MakerSite {
 public:
  // Made at its first use and stopped at the program's end, which waits
  // for the threads of its connections.
  static MakerSite& get() {
    static MakerSite site;
    return site;
  }
  // The options that send the product's requests to the site.
  std::string options() const {
    return std::string("--today 2026-03-01 --internet-host ") + qdntest::kMakerSiteHost +
           ":443=127.0.0.1:" + std::to_string(server_.port()) + " --ca-file " +
           shellQuote(qdntest::TestCertificates::get().caFile());
  }

 private:
  MakerSite()
      : server_(
            [](const qdntest::HttpRequest& request, qdntest::HttpConnection& c) {
              c.reply(200, "OK", request.target.rfind("/check/", 0) == 0 ? "25.1.1" : "");
            },
            qdntest::TestCertificates::get().server()) {}
  qdntest::TestHttpServer server_;
};

// The command of one run. The machine has no browser for the help panel's
// view, which then stays blank: a browser started at each run would cost
// most of the sweep's time, and the view's own failures are tested apart.
std::string hostCommand(const std::string& appdata, const std::string& args, const std::string& document) {
  return "QDNWIN_WEB_BROWSER=none timeout " + std::to_string(kRunDeadlineSeconds) + " " +
         shellQuote(VORLANE_HOST_PATH) + " --appdata " + shellQuote(appdata) + " " + MakerSite::get().options() +
         " " + args + " " + shellQuote(document);
}

std::string preferencesFolder(const std::string& appdata) { return appdata + "/Kelmore/Vorlane 23"; }

// The product's preferences file, where there is one, parsed (null when
// there is none).
nlohmann::json preferences(const std::string& appdata) {
  const std::string file = preferencesFolder(appdata) + "/Preferences";
  if (!fs::exists(file)) return nullptr;
  return nlohmann::json::parse(qdntest::readBytes(file), nullptr, false);
}

// What every run must be, whatever failed in it.
void expectWholeRun(const qdntest::CommandResult& r, const std::string& appdata) {
  EXPECT_NE(r.status, 124) << "the run did not end within " << kRunDeadlineSeconds << " seconds\n" << r.out;
  EXPECT_TRUE(r.status == 0 || r.status == 1) << "status " << r.status << "\n" << r.err;
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "terminate called"})
    EXPECT_EQ(r.err.find(report), std::string::npos) << r.err;
  // Status 1 exactly when something is told on standard error, each on a
  // line of its own.
  EXPECT_EQ(r.status == 0, r.err.empty()) << r.err;
  for (const std::string& line : linesOf(r.err)) EXPECT_EQ(line.rfind("vorlane-host: ", 0), 0u) << line;
  EXPECT_EQ(r.err.find("did not end on Enter or Escape"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("open: Roads\n"), std::string::npos) << r.out;
  // The file, where there is one, is whole; the product wrote it, so it is
  // never set aside.
  const nlohmann::json saved = preferences(appdata);
  if (!saved.is_null()) {
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_TRUE(saved.contains("Prefs") && saved["Prefs"].is_object()) << saved.dump();
  }
  EXPECT_FALSE(fs::exists(preferencesFolder(appdata) + "/Preferences.unreadable"));
}

// The two runs with nothing refused, made once per process: what each road
// shows when all goes well.
const std::vector<qdntest::CommandResult>& cleanRuns() {
  static const std::vector<qdntest::CommandResult> runs = [] {
    qdntest::TempDir dir;
    const std::string document = dir.write("roads.json", kDocument);
    const std::string appdata = dir.path() + "/appdata";
    fs::create_directories(appdata);
    std::vector<qdntest::CommandResult> out;
    for (const char* args : {kFirstRun, kSecondRun}) out.push_back(runCommand(hostCommand(appdata, args, document)));
    return out;
  }();
  return runs;
}

class VorlaneHostWindowsErrors : public ::testing::TestWithParam<Row> {};

TEST_P(VorlaneHostWindowsErrors, EachRunEndsWholeAndTellsWhatFailed) {
  const Row& row = GetParam();
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  const std::string fail =
      std::string(row.firstOnly ? "--fail-first-windows-call " : "--fail-windows-call ") + shellQuote(row.function);
  const std::vector<qdntest::CommandResult>& clean = cleanRuns();
  ASSERT_EQ(clean[0].status, 0) << clean[0].err;
  ASSERT_EQ(clean[1].status, 0) << clean[1].err;
  // The choices, once lost, are told in the run that lost them.
  bool kept = true;
  for (const char* args : {kFirstRun, kSecondRun}) {
    const bool first = args == kFirstRun;
    SCOPED_TRACE(first ? "first run" : "second run");
    const qdntest::CommandResult r = runCommand(hostCommand(appdata, fail + " " + args, document));
    expectWholeRun(r, appdata);
    // Each road shows what it shows when nothing fails, or the plug-in told
    // a failure on it. (A second run after choices lost, and told, searches
    // otherwise.)
    if (kept) EXPECT_EQ(qdntest::roadsNeitherCleanNorTold(r, clean[first ? 0 : 1]), "") << r.out << r.err;
    // A refusal is never followed by a clean result: what the run should
    // have shown is there, or the plug-in told that something failed.
    const std::vector<qdntest::Sight> sights = args == kFirstRun ? firstRunSights() : secondRunSights();
    EXPECT_EQ(qdntest::cleanResultsAfterAFailure(r, sights, qdntest::kWrongSearchSights), "") << r.out << r.err;
    if (!kept) continue;
    kept = qdntest::allAtOnceSkippingKept(appdata);
    EXPECT_TRUE(kept || qdntest::pluginToldAFailure(r))
        << "the choices were lost without a word\n" << r.out << r.err
        << qdntest::readBytes(preferencesFolder(appdata) + "/Preferences");
  }
}

INSTANTIATE_TEST_SUITE_P(Sweep, VorlaneHostWindowsErrors, ::testing::ValuesIn(qdntest::sweepRows(rows(), onceFailed)),
                         rowName);

// The sweep's list is the roads' own: a Windows function that can fail
// that the product starts to call on them gets its rows before a user
// meets its failure.
TEST(VorlaneHostRoadWindowsFunctions, TheSweepCoversEveryWindowsFunctionTheRoadsCall) {
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  const std::set<std::string> swept(std::begin(kFunctions), std::end(kFunctions));
  const std::set<std::string> cannotFail(std::begin(kCannotFail), std::end(kCannotFail));
  const std::string kMark = " (cannot fail)";
  std::set<std::string> called, calledThatCannotFail;
  for (const char* args : {kFirstRun, kSecondRun}) {
    const auto r = runCommand(hostCommand(appdata, std::string("--windows-calls ") + args, document));
    ASSERT_EQ(r.status, 0) << r.err;
    for (std::string line : linesOf(r.out)) {
      if (line.rfind("windows-call: ", 0) != 0) continue;
      line = line.substr(14);
      const bool marked = line.size() > kMark.size() && line.compare(line.size() - kMark.size(), kMark.size(), kMark) == 0;
      (marked ? calledThatCannotFail : called).insert(marked ? line.substr(0, line.size() - kMark.size()) : line);
    }
  }
  ASSERT_FALSE(called.empty());
  ASSERT_FALSE(calledThatCannotFail.empty());
  for (const std::string& function : called) EXPECT_TRUE(swept.count(function)) << "not swept: " << function;
  for (const std::string& function : calledThatCannotFail)
    EXPECT_TRUE(swept.count(function) || cannotFail.count(function))
        << "neither swept nor known to be unable to fail: " << function;
  for (const std::string& function : swept) EXPECT_TRUE(called.count(function)) << "no longer called: " << function;
}

// The help panel's browser refused for a reason other than its absence
// (which leaves the view blank in silence): the plug-in tells it where it
// makes the view, as it starts and on the About box's road, and runs
// whole: every other road shows the clean run's result, and the telling
// excuses no road but its own.
TEST(VorlaneHostWebViewRefused, AnEnvironmentRefusedWithAnotherErrorIsToldOnItsRoadsAndTheOthersAreClean) {
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  const std::vector<qdntest::CommandResult>& clean = cleanRuns();
  ASSERT_EQ(clean[0].status, 0) << clean[0].err;
  ASSERT_EQ(clean[1].status, 0) << clean[1].err;
  const std::string kAccessDenied = "General plugin error: -2147024891";  // HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)
  for (const char* args : {kFirstRun, kSecondRun}) {
    const bool first = args == kFirstRun;
    SCOPED_TRACE(first ? "first run" : "second run");
    const qdntest::CommandResult r = runCommand(
        hostCommand(appdata, std::string("--fail-windows-call 'CreateCoreWebView2EnvironmentWithOptions=5' ") + args,
                    document));
    expectWholeRun(r, appdata);
    EXPECT_NE(r.err.find("vorlane-host: the plug-in failed as it started: " + kAccessDenied + "\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(qdntest::roadsNeitherCleanNorTold(r, clean[first ? 0 : 1]), "") << r.out << r.err;
    EXPECT_TRUE(qdntest::allAtOnceSkippingKept(appdata));
    // The search by command selecting what it should not: no telling of
    // another road's excuses it.
    qdntest::CommandResult wrong = r;
    const size_t at = wrong.out.find("menu: Object Utilities>Vorlane...\n");
    ASSERT_NE(at, std::string::npos) << r.out;
    const size_t selection = wrong.out.find("selection: ", at);
    ASSERT_NE(selection, std::string::npos) << r.out;
    wrong.out.replace(selection, wrong.out.find('\n', selection) - selection, "selection: Open, Locked, Hidden");
    EXPECT_NE(qdntest::roadsNeitherCleanNorTold(wrong, clean[first ? 0 : 1]), "") << wrong.out << wrong.err;
  }
  // The About box's road, where the panel asks for its browser again.
  const qdntest::CommandResult r = runCommand(
      hostCommand(appdata, std::string("--fail-windows-call 'CreateCoreWebView2EnvironmentWithOptions=5' ") + kSecondRun,
                  document));
  EXPECT_NE(r.err.find(kAccessDenied + " on \"menu: About About Kelmore Plugins>Vorlane...\""), std::string::npos)
      << r.err;
}

// With no application-data folder (the shell refuses it) the help panel's
// browser has no folder of its own and is not started: told as a refused
// browser is, as the plug-in starts and where the About box asks for the
// panel, beside the preferences' own telling.
TEST(VorlaneHostWebViewRefused, NoApplicationDataFolderIsToldAsARefusedBrowser) {
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  const qdntest::CommandResult r =
      runCommand(hostCommand(appdata, std::string("--fail-windows-call SHGetFolderPathW ") + kSecondRun, document));
  expectWholeRun(r, appdata);
  const std::string kNoFolder = "General plugin error: -2147024893";  // HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)
  EXPECT_NE(r.err.find("vorlane-host: the plug-in failed as it started: " + kNoFolder + "\n"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(kNoFolder + " on \"menu: About About Kelmore Plugins>Vorlane...\""), std::string::npos)
      << r.err;
  EXPECT_NE(r.out.find("alert: Vorlane: There was an error creating the preferences directory."), std::string::npos)
      << r.out;
}

// A file that cannot be read this once (another program holds it as the
// plug-in opens it; its first read, size or type refused) is no file to
// set aside: the loading is told, nothing is written over the file, and
// the user's choices are there in the next run.
class VorlanePreferencesUnreadable : public ::testing::TestWithParam<const char*> {};

TEST_P(VorlanePreferencesUnreadable, TheChoicesSurviveTheRunAndTheNextAndNothingIsSetAside) {
  const char* refusal = GetParam();
  const std::string kLoading =
      "Vorlane: There was an error loading the preferences file. Please report this as a bug.";
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  const std::string appdata = dir.path() + "/appdata";
  fs::create_directories(appdata);
  ASSERT_EQ(runCommand(hostCommand(appdata, kFirstRun, document)).status, 0);
  ASSERT_TRUE(qdntest::allAtOnceSkippingKept(appdata));
  const std::string before = qdntest::readBytes(preferencesFolder(appdata) + "/Preferences");

  const qdntest::CommandResult r = runCommand(hostCommand(appdata, refusal, document));
  EXPECT_EQ(r.status, 0) << r.err;
  // Told once; the file as it was, nothing beside it.
  size_t told = 0;
  for (size_t at = r.out.find(kLoading); at != std::string::npos; at = r.out.find(kLoading, at + 1)) ++told;
  EXPECT_EQ(told, 1u) << r.out;
  EXPECT_EQ(r.out.find("There was an error saving"), std::string::npos) << r.out;
  EXPECT_EQ(qdntest::readBytes(preferencesFolder(appdata) + "/Preferences"), before);
  for (const auto& entry : fs::directory_iterator(preferencesFolder(appdata)))
    EXPECT_TRUE(entry.path().filename() == "Preferences" || entry.path().filename() == "WebView2")
        << entry.path();

  // The next run finds the choices.
  const qdntest::CommandResult next = runCommand(hostCommand(appdata, "--menu 'Kelmore Plugins>Vorlane...'", document));
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_NE(next.out.find("control: radio All at once checked=1\n"), std::string::npos) << next.out;
  EXPECT_NE(next.out.find("control: checkbox Skip locked or hidden items checked=1\n"), std::string::npos)
      << next.out;
}

// The plug-in's second CreateFileW opens the file to read it (the first
// looks for where the file lies).
INSTANTIATE_TEST_SUITE_P(Once, VorlanePreferencesUnreadable,
                         ::testing::Values("--fail-windows-call CreateFileW/2", "--fail-windows-call CreateFileW",
                                           "--fail-first-windows-call ReadFile",
                                           "--fail-first-windows-call GetFileSizeEx",
                                           "--fail-first-windows-call GetFileType"));

TEST(VorlaneHostRoadWindowsFunctions, AWindowsFunctionIsNamedAsOneThatCanFailOrTheRunEndsWithOneLine) {
  qdntest::TempDir dir;
  const std::string document = dir.write("roads.json", kDocument);
  struct Case {
    const char* args;
    const char* line;
  };
  const Case cases[] = {
      {"--fail-windows-call GetTickCount", "--fail-windows-call: no Windows function that can be made to fail: GetTickCount"},
      {"--fail-first-windows-call createfilew",
       "--fail-first-windows-call: no Windows function that can be made to fail: createfilew"},
      {"--fail-windows-call CreateFileW/0", "--fail-windows-call: expected FUNCTION or FUNCTION/N, N a number above 0: CreateFileW/0"},
      {"--fail-windows-call CreateFileW/x", "--fail-windows-call: expected FUNCTION or FUNCTION/N, N a number above 0: CreateFileW/x"},
      {"--fail-first-windows-call CreateFileW/2", "--fail-first-windows-call: expected FUNCTION: CreateFileW/2"},
      {"--fail-windows-call CreateFileW=0",
       "--fail-windows-call: expected an error code from 1 to 65535 after =: CreateFileW=0"},
      {"--fail-first-windows-call CreateFileW=x",
       "--fail-first-windows-call: expected an error code from 1 to 65535 after =: CreateFileW=x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = runCommand(shellQuote(VORLANE_HOST_PATH) + " " + c.args + " " + shellQuote(document));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("vorlane-host: ") + c.line + "\n");
  }
}

}  // namespace vorlaneHostWindowsErrorsTest
}  // namespace
