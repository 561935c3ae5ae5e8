// Automation of the Windows layer, for the simulated host and the tests.
// Not part of the Windows surface: the system's own code never includes it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wingdi.h"
#include "winplat.h"
#include "winreg.h"

typedef struct _TREEITEM* HTREEITEM;

namespace Gdiplus {
class Bitmap;
}

namespace winauto {

// One resource of a library file.
struct Resource {
  std::string type;   // the type's name, or "#N" for a numeric type
  uint32_t id = 0;
  std::vector<unsigned char> data;
};

// The resources compiled into the library file at `path` (its "qdn_rsrc"
// section); empty when the file cannot be read or has none. With `wanted`,
// only those whose type and id it accepts are read.
using ResourceWanted = std::function<bool(const std::string& type, uint32_t id)>;
WINAPI_EXPORT std::vector<Resource> readLibraryResources(const std::string& path,
                                                         const ResourceWanted& wanted = nullptr);

// The layer's UTF-8 and UTF-16 conversions (invalid sequences become
// U+FFFD), for the simulated host's text.
WINAPI_EXPORT std::u16string utf16(const std::string& text);
WINAPI_EXPORT std::string utf8(const std::u16string& text);

// The resource type name the layer uses for a Windows type argument:
// "#5" for MAKEINTRESOURCE(5), the UTF-8 text otherwise.
WINAPI_EXPORT std::string resourceTypeName(LPCWSTR type);

// Every text written to the debugger output (OutputDebugStringA/W, the
// latter as UTF-8), in order, since the last clear.
WINAPI_EXPORT std::vector<std::string> debugOutput();
WINAPI_EXPORT void clearDebugOutput();

// --- Windows -------------------------------------------------------------------

// What the layer knows of one window.
struct WindowInfo {
  HWND handle = nullptr;
  std::string className;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // a child's parent
  HWND owner = nullptr;   // a top-level window's owner
  bool messageOnly = false;
  bool visible = false;  // its own WS_VISIBLE
  bool enabled = false;
  RECT rect{};  // as kept: a child's in its parent's client coordinates
  DWORD threadId = 0;
  HINSTANCE instance = nullptr;
  WNDPROC procedure = nullptr;
  std::vector<std::string> properties;  // names
  // The class of the MFC object attached to the window for good (the one
  // CWnd::FromHandlePermanent gives), without its namespaces, e.g.
  // "WinMfcCheckbox"; empty when the window has none.
  std::string mfcClass;
};

// Every window, message-only ones included, in the order of creation.
WINAPI_EXPORT std::vector<HWND> listWindows();
// false when the window does not exist.
WINAPI_EXPORT bool windowInfo(HWND window, WindowInfo& info);
// The windows whose class name (ignoring case) and text match; an empty
// text matches any.
WINAPI_EXPORT std::vector<HWND> findWindows(const std::string& className, const std::string& text = "");
WINAPI_EXPORT HWND findWindow(const std::string& className, const std::string& text = "");
// The names of the registered window classes.
WINAPI_EXPORT std::vector<std::string> listClasses();

// --- Messages and timers -----------------------------------------------------

// Messages waiting in a thread's queue (posted and sent ones, and WM_QUIT).
WINAPI_EXPORT size_t pendingMessages(DWORD threadId);

// Waiting for other threads' work. The count of changes rises each time a
// thread's queue is woken (a message posted or sent to it, a timer set for
// it, a quit) and each time an internet handle closes. waitForChange waits
// until the count is no longer `seen`, or one of `threads` (system thread
// ids, as in /proc/self/task) has ended, or `timeoutMs` real milliseconds
// have passed; answers false for the last. Read the count before looking at
// what the wait is for, so that a change in between ends the wait at once.
WINAPI_EXPORT uint64_t changeCount();
// Raises the count for an event of the program's own that its waits are
// for (a test server's arrival of a request).
WINAPI_EXPORT void noteChange();
WINAPI_EXPORT bool waitForChange(uint64_t seen, uint32_t timeoutMs, const std::vector<DWORD>& threads = {});

// Called by GetMessage when the calling thread has nothing to do, before it
// waits; answers true when it changed something (moved the clock, posted a
// message), so GetMessage looks again. Null: GetMessage just waits.
WINAPI_EXPORT void setIdleHandler(std::function<bool()> handler);

// An observer of the runs of code that the layer calls back on a thread: a
// window procedure (CallWindowProcW, SendMessageW, DispatchMessageW and the
// painting it starts) and a timer procedure that DispatchMessageW calls.
// It is told before the run, with `entering` true, and after it, however
// the run ends (by an exception too), with `entering` false; `code` is the
// procedure run. A run within a run is told as well. The layer's own work
// that stands for another process's (the web view's talk with its browser)
// is told as a run of null code: what runs within it is not the caller's
// run, though the observer is told of it as well. It must neither throw
// nor call back into the layer. Null (the default): none. Set it while no
// such run is on.
using RunObserver = void (*)(const void* code, bool entering);
WINAPI_EXPORT void setRunObserver(RunObserver observer);

// Whose code runs on the calling thread, as the innermost of the runs the
// layer tells that decides it says: a run of the caller's code (kCallers);
// the layer's work for another process (kOtherProcess), within which only a
// run of the caller's code is the caller's again; a run of other code (the
// layer's own procedures) changes nothing. kNone outside every such run.
enum class RunningCode { kNone, kCallers, kOtherProcess };
WINAPI_EXPORT RunningCode runningCode();
// The caller's code is the code of its library, and the window procedure
// of the class library (AfxWndProc), which runs the handlers of the windows
// made with it. Sets the library (e.g. a plug-in's) by any address within
// it; null (the default): any library but this layer's. Set it while no run
// is on.
WINAPI_EXPORT void setCallersLibrary(const void* address);

// A run of `code` on the calling thread (null: work that is not the
// caller's, done for another party: the layer's for another process, or a
// host's working of the caller's windows as their user), from its making to
// its end however the run ends: told to the run observer and kept for
// runningCode. The layer makes one for each procedure it calls; a program
// makes one where it calls the caller's code itself (a host its plug-in's
// entry point).
class WINAPI_EXPORT ObservedRun {
 public:
  explicit ObservedRun(const void* code);
  ~ObservedRun();
  ObservedRun(const ObservedRun&) = delete;
  ObservedRun& operator=(const ObservedRun&) = delete;

 private:
  friend RunningCode runningCode();
  const void* code_;
  RunObserver observer_;
  RunningCode running_;
  ObservedRun* outer_;
};

struct TimerInfo {
  HWND window = nullptr;  // null for a thread timer
  UINT_PTR id = 0;
  UINT elapse = 0;     // milliseconds, raised to USER_TIMER_MINIMUM
  UINT requested = 0;  // milliseconds, as SetTimer was asked
  uint64_t dueMs = 0;  // on clockMs()
  TIMERPROC procedure = nullptr;
  DWORD threadId = 0;  // whose queue gets the WM_TIMER
};
// Every timer that is set, the earliest due first.
WINAPI_EXPORT std::vector<TimerInfo> listTimers();
// When the next of the thread's timers falls due; nothing when it has none.
WINAPI_EXPORT std::optional<uint64_t> nextTimerDue(DWORD threadId);

// --- The clock -----------------------------------------------------------------
// The layer's time stands still until the host moves it: GetTickCount64
// starts at 0, GetSystemTimeAsFileTime at the real time when the layer was
// loaded.

WINAPI_EXPORT uint64_t clockMs();
// Moves both clocks on; timers that fall due are taken by their threads'
// next look at their queues.
WINAPI_EXPORT void advanceClock(uint64_t ms);
// The system time in FILETIME units (100 ns since 1601).
WINAPI_EXPORT int64_t systemTime();
// Sets the system time (GetTickCount64 keeps counting as it was).
WINAPI_EXPORT void setSystemTime(int64_t fileTime);
// Sets the time zone that GetTimeZoneInformation reports: the biases in
// minutes west of UTC, and whether daylight saving time is in force now.
// setTimeZone(0, 0, 0, false), UTC in standard time, is the zone at start.
WINAPI_EXPORT void setTimeZone(LONG bias, LONG standardBias, LONG daylightBias, bool daylightInForce);

// --- Keys, version, failures ---------------------------------------------------

// Holds a key down or lets it go (VK_ codes). VK_SHIFT, VK_CONTROL and
// VK_MENU are down while either side is.
WINAPI_EXPORT void setKeyDown(int virtualKey, bool down);
WINAPI_EXPORT void releaseAllKeys();

struct WindowsVersion {
  DWORD major = 10;
  DWORD minor = 0;
  DWORD build = 19045;
  WORD servicePackMajor = 0;
  WORD servicePackMinor = 0;
};
// The version that VerifyVersionInfoW tests against (Windows 10 by default).
WINAPI_EXPORT void setWindowsVersion(const WindowsVersion& version);
WINAPI_EXPORT WindowsVersion windowsVersion();

// Makes the next `times` calls of a layer function fail with `error` as
// their last error (0 or fewer: clears it). Functions that can be made to
// fail: SetTimer, RegisterClassExW (and RegisterClassW), CreateWindowExW,
// CreateToolhelp32Snapshot, OpenThread, GetThreadTimes, CreateFontIndirectW
// (and CreateFontW), OpenClipboard, GetTimeZoneInformation.
WINAPI_EXPORT void failNextCalls(const std::string& function, int times, DWORD error = 87 /* ERROR_INVALID_PARAMETER */);
// Clears what failNextCalls set, for every function.
WINAPI_EXPORT void failNoMoreCalls();

// Refusals of Windows calls, as Windows refuses them when another program
// holds a file, handles or memory run out, or a device fails: a refused call
// answers the failure Windows documents for the function (INVALID_HANDLE_VALUE,
// FALSE, NULL, 0...) and sets the error code `error`, or, with 0, the one
// the function sets most often so (CreateFileW: ERROR_SHARING_VIOLATION,
// ReadFile: ERROR_LOCK_VIOLATION, WriteFile: ERROR_DISK_FULL...). Only calls
// made from outside the layer count, or, after refuseCallsFrom, only those
// made from that module (the plug-in's library), so that the layer's own
// work and the host's go on. A refusal holds until clearRefusals; asking
// again for a function starts its count again.
enum class RefusalMode {
  EveryCall,  // every call of the function
  FirstCall,  // its first call only
  NthCall,    // its nth call only (the first is 1)
};
// False for a function that cannot be refused (see refusableFunctions) or
// an nth below 1.
WINAPI_EXPORT bool refuseCall(const std::string& function, RefusalMode mode, int nth = 1, DWORD error = 0);
WINAPI_EXPORT void clearRefusals();
// Counts and refuses only the calls made from the module that holds the
// address (null: from any module but the layer, the default).
WINAPI_EXPORT void refuseCallsFrom(const void* addressInModule);
// The functions that can be refused: those Windows documents can fail.
WINAPI_EXPORT std::vector<std::string> refusableFunctions();
// The functions whose calls are logged but never refused: those Windows
// documents as unable to fail, or whose failure has no defined result.
WINAPI_EXPORT std::vector<std::string> functionsThatCannotFail();
// Whether the calls of the layer's functions that count (see
// refuseCallsFrom) are logged, refusable or not; turning it on empties the
// log.
WINAPI_EXPORT void setWindowsCallLogging(bool on);
// The functions called while logged, in the order of their first calls.
WINAPI_EXPORT std::vector<std::string> windowsCallsMade();
// --- The screen, input and windows' pictures -----------------------------------

// The screen's size in pixels (1920 x 1080 at start; a size below 1 puts
// that back).
WINAPI_EXPORT void setScreenSize(int width, int height);

// Input goes into the input queue of the window's thread (keys: of the
// focus window's, or the active window's) and becomes messages when that
// thread takes it from its queue (a message loop, a modal loop, a pump).
// Mouse positions are in the client coordinates of the given window; the
// message goes to the window under that point then (or the capture), as
// the user's would. False when the window does not exist.
WINAPI_EXPORT bool mouseMove(HWND window, int x, int y);
WINAPI_EXPORT bool mouseDown(HWND window, int x, int y, bool right = false);
WINAPI_EXPORT bool mouseUp(HWND window, int x, int y, bool right = false);
// A move there, a press and a release; the window's centre when no point
// is given.
WINAPI_EXPORT bool click(HWND window, int x, int y, bool right = false);
WINAPI_EXPORT bool click(HWND window);
WINAPI_EXPORT bool doubleClick(HWND window, int x, int y);
// A move there and a turn of the mouse wheel by `delta` (WHEEL_DELTA a
// notch, positive away from the user), to the window under the point.
WINAPI_EXPORT bool mouseWheel(HWND window, int x, int y, int delta);
// A drag of the thumb of the window's vertical scroll bar by `dy` pixels
// (down when positive): a press on the thumb's middle, moves in a few
// steps and the release there. False when the window shows no bar or its
// bar has nothing to scroll.
WINAPI_EXPORT bool dragScrollThumb(HWND window, int dy);
// Keys (VK_ codes) to the focus window at the time they are taken.
WINAPI_EXPORT void keyDown(int virtualKey);
WINAPI_EXPORT void keyUp(int virtualKey);
WINAPI_EXPORT void pressKey(int virtualKey);
// Types the text: one character key per character (TranslateMessage makes
// each a WM_CHAR); a tab and a line end are the Tab and Enter keys.
WINAPI_EXPORT void typeText(const std::string& utf8);
WINAPI_EXPORT POINT cursorPosition();

// The common controls, through the same input. A click and a double click
// in the middle of a list view's cell (its row's label in `column`); false
// when the list has no such row or column. Editing a list view's label:
// F2 on the cell clicked first, the text typed and Enter (the input is
// queued: the thread's pump delivers it). A drag of a header's divider
// right of item `index` by `dx` pixels.
WINAPI_EXPORT bool clickListCell(HWND list, int row, int column);
WINAPI_EXPORT bool doubleClickListCell(HWND list, int row, int column);
WINAPI_EXPORT bool editListLabel(HWND list, int row, const std::string& utf8);
WINAPI_EXPORT bool dragHeaderDivider(HWND header, int index, int dx);
// A drag of a trackbar's thumb by `dx` pixels along the bar (down a
// vertical one): a press on the thumb's centre, moves in a few
// steps, and the release there.
WINAPI_EXPORT bool dragTrackbarThumb(HWND trackbar, int dx);
// Tree views, through the same input: a click and a double click in the
// middle of an item's label, a click on its +/- button (false when it shows
// none), and editing its label: the item clicked first, F2, the text
// typed and Enter. False when the item is not shown.
WINAPI_EXPORT bool clickTreeItem(HWND tree, HTREEITEM item);
WINAPI_EXPORT bool doubleClickTreeItem(HWND tree, HTREEITEM item);
WINAPI_EXPORT bool clickTreeButton(HWND tree, HTREEITEM item);
WINAPI_EXPORT bool editTreeLabel(HWND tree, HTREEITEM item, const std::string& utf8);

// The descendants of `parent` whose class name (ignoring case) and text
// match, the nearest first; in texts "&" marks are ignored ("&OK" is "OK").
// An empty class or text matches any.
WINAPI_EXPORT std::vector<HWND> findControls(HWND parent, const std::string& className, const std::string& text = "");
WINAPI_EXPORT HWND findControl(HWND parent, const std::string& className, const std::string& text = "");
// Combo boxes: the drop-down list window of a combo box (null for another
// window); drops the list down (or closes it) as a click on the control
// does, with its notifications; chooses a row by its text (exact, case
// kept) as the user does: the list is dropped down and scrolled to the
// row, and a click on the row goes into the input queue (taken when the
// combo box's thread next looks at its queue). False when the window is no
// combo box or no row has the text (an owner-drawn one without
// CBS_HASSTRINGS keeps no texts: choose its rows by position).
WINAPI_EXPORT HWND comboList(HWND combo);
WINAPI_EXPORT bool dropDownCombo(HWND combo, bool open = true);
WINAPI_EXPORT bool chooseComboRow(HWND combo, const std::string& text);
WINAPI_EXPORT bool chooseComboRowAt(HWND combo, int row);
// Clicks the visible button of the dialog with the text; false when there
// is none.
WINAPI_EXPORT bool pressButton(HWND dialog, const std::string& text);
// Presses Enter in the dialog: its default button, or IDOK.
WINAPI_EXPORT void pressDefault(HWND dialog);
// Presses the close box of a window with a caption and a system menu: the
// window gets WM_SYSCOMMAND SC_CLOSE, as a click there gives it. False when
// the window has no close box.
WINAPI_EXPORT bool pressCloseBox(HWND window);

// Modal loops (dialogs run modally, RunModalLoop of the MFC classes): each
// time one has nothing to do, with its window shown, the handler is called
// on the loop's thread with the loop's window and the number of earlier
// calls in this run. Null (the default): the loop waits for input.
using ModalHandler = std::function<void(HWND window, int call)>;
WINAPI_EXPORT void setModalHandler(ModalHandler handler);
// A handler that answers every modal run: first the button with the text
// (empty: Enter, the default button), then Enter, then Escape; no more.
WINAPI_EXPORT ModalHandler modalAnswer(const std::string& buttonText);
// The windows whose modal loops run now, the innermost last.
WINAPI_EXPORT std::vector<HWND> modalWindows();

// Called on the showing thread each time a top-level window that was hidden
// is shown (ShowWindow, SetWindowPos with SWP_SHOWWINDOW), except while a
// modal loop runs for that window (the modal handler hears of those). Null
// (the default): nobody is told.
using ShowHandler = std::function<void(HWND window)>;
WINAPI_EXPORT void setShowHandler(ShowHandler handler);

// Drops a Unicode text on the window at a point of its client area, as a
// drag from another program would: the drop target registered for the
// window (or its nearest ancestor) gets the drag's entry, a move and the
// drop. Answers the effect taken (a DROPEFFECT; 0 when refused or when
// there is no target).
WINAPI_EXPORT DWORD dropText(HWND window, int x, int y, const std::string& utf8);

// Paints what is due in the window and its descendants (when called on the
// window's thread).
WINAPI_EXPORT void paintWindows(HWND window);
// Windows' pictures: a window's frame and client area with its visible
// descendants over them, painted first when called on its thread.
// A pixel (0xAARRGGBB) of the picture of the window's top-level window at
// a point of the window's client area (negative points reach its frame),
// 0 outside.
WINAPI_EXPORT uint32_t windowPixel(HWND window, int x, int y);
// The window's picture as a PNG file (a top-level window's with its
// frame); false for no window or a file that cannot be written.
WINAPI_EXPORT bool saveWindowPng(HWND window, const std::string& path);
// The window's picture as a new 32-bit bitmap (window coordinates: a
// top-level window's frame included) that the caller deletes; null for no
// window. Read its pixels with pixel(HBITMAP, x, y).
WINAPI_EXPORT HBITMAP captureWindow(HWND window);

// The clipboard's Unicode text ("" when it has none); setting it replaces
// the clipboard's content.
WINAPI_EXPORT std::string clipboardText();
WINAPI_EXPORT void setClipboardText(const std::string& utf8);
WINAPI_EXPORT void clearClipboard();

// ---------------------------------------------------------------------------
// Drawing

// LOGPIXELSX/Y of the screen and of contexts made without a window (96 at
// start; values outside 24..960 reset it to 96).
WINAPI_EXPORT void setScreenLogPixels(int dpi);
WINAPI_EXPORT int screenLogPixels();
// The UI scale that the host shows its user interface at (0.5 to 4; 1 at
// start; other values reset it to 1). The controls draw their glyphs (a
// tree's expand boxes and indentation, a combo box's drop button) at it
// times the screen's LOGPIXELSY / 96, to the nearest quarter, as the
// host's windows are drawn; each control takes that scale when it is made.
WINAPI_EXPORT void setUIScale(double scale);
WINAPI_EXPORT double uiScale();

// The installed font family that fonts of a face draw with ("Tahoma" and the
// other Windows faces stand for a sans, serif or monospace family installed
// from the distribution's packages). An empty family removes the face's entry.
WINAPI_EXPORT void setFontSubstitute(const std::string& face, const std::string& family);
WINAPI_EXPORT std::string fontSubstitute(const std::string& face);
// The family a font draws with; empty for a bad handle.
WINAPI_EXPORT std::string fontFamily(HFONT font);

// The installed fonts that EnumFontFamiliesExW lists and GetFontData reads:
// the TrueType and OpenType files that fontconfig knows, each under its
// family name from the file's "name" table, and the files added here.
// addFontFile installs a font file for this process (the family, when empty,
// comes from the file's "name" table; the weight from its OS/2 table, else
// 400): false when the file cannot be read or no family is known.
// removeAddedFonts uninstalls them again.
WINAPI_EXPORT bool addFontFile(const std::string& path, const std::string& family = "", int weight = 0,
                               bool italic = false);
WINAPI_EXPORT void removeAddedFonts();
// The family names EnumFontFamiliesExW reports, in its order.
WINAPI_EXPORT std::vector<std::string> fontFamilies();

// A pixel as 0xAARRGGBB (not premultiplied): of a context at logical (x, y)
// inside its drawable area, or of a bitmap; 0 outside or for a bad handle.
WINAPI_EXPORT uint32_t pixel(HDC dc, int x, int y);
WINAPI_EXPORT uint32_t pixel(HBITMAP bitmap, int x, int y);

// Writes what a context shows (its bitmap, or its part of a window's
// surface) or a bitmap as a PNG file; false when it cannot.
WINAPI_EXPORT bool savePng(HDC dc, const std::string& path);
WINAPI_EXPORT bool savePng(HBITMAP bitmap, const std::string& path);
WINAPI_EXPORT bool savePng(Gdiplus::Bitmap& bitmap, const std::string& path);
// A bitmap encoded as PNG bytes; empty for a bad handle.
WINAPI_EXPORT std::vector<unsigned char> encodePng(HBITMAP bitmap);

// Live GDI objects and contexts, stock objects left out: a drawing call that
// deletes what it makes leaves the count as it was.
WINAPI_EXPORT size_t gdiObjectCount();

// Renders an SVG document into the box of a context, scaled to fit the box
// with its aspect kept (the rendering behind the layer's HTML view). False
// when the text is not an SVG document or the context cannot be drawn on.
WINAPI_EXPORT bool drawSvg(HDC dc, const std::string& svg, const RECT& box);
// The size in pixels an SVG document gives itself (its width and height, or
// its view box); false when it gives none or is no SVG document.
WINAPI_EXPORT bool svgSize(const std::string& svg, double* width, double* height);

}  // namespace winauto

// ---------------------------------------------------------------------------
// Folders, files and access lists.
namespace winauto {

// The local application-data folder (CSIDL_LOCAL_APPDATA), a POSIX path;
// SHGetFolderPathW gives it with "\" separators. Empty (the default): the
// call fails, as when Windows cannot give the folder.
WINAPI_EXPORT void setLocalAppDataFolder(const std::string& posixPath);
WINAPI_EXPORT std::string localAppDataFolder();

// False: the file calls act as on a file system that keeps neither the
// layer's extended attributes nor the births of files (as ramfs does):
// SetFileTime cannot set a creation time, and FindFirstFileW gives the last
// change of a file's status (which a rename makes) as its creation time.
// True at start.
WINAPI_EXPORT void setCreationTimesKept(bool kept);

// The POSIX path that the file calls use for a Windows path ("\" becomes "/").
WINAPI_EXPORT std::string posixPath(const std::string& windowsPath);

// The text form of the current user's SID as the process token gives it.
WINAPI_EXPORT std::string currentUserSid();

// The access list (SDDL text) that CreateDirectoryW gave the folder at this
// POSIX path; empty when the folder was made without a security descriptor
// or not through CreateDirectoryW.
WINAPI_EXPORT std::string folderAccessList(const std::string& posixPath);

// The POSIX permission bits of an access list for the current user's folder:
// the user's entry gives the owner bits (GA rwx, GR r, GW w, GX x; a deny
// entry none). Administrators and the local system account have no POSIX
// counterpart (root has access anyway), so group and other bits stay 0.
// -1 for text that is not an access list.
WINAPI_EXPORT int accessListMode(const std::string& sddl);

}  // namespace winauto

// ---------------------------------------------------------------------------
// WinINet: where requests go and whom they trust.
namespace winauto {

// Sends connections for `host` (any letter case) on `port` (0: on any port)
// to `address` on `toPort` (0: the same port). The request still names the
// host: its Host line, its TLS server name and the certificate check are
// the host's. An empty address removes the entry.
WINAPI_EXPORT void mapInternetHost(const std::string& host, uint16_t port, const std::string& address,
                                   uint16_t toPort = 0);
WINAPI_EXPORT void clearInternetHosts();

// A PEM file of the certificate authorities that HTTPS requests trust, in
// place of the system's; empty (the default): the system's. Only the
// certificates of the file that can be read are trusted. A file that is not
// a regular file of at most 1 MiB holding at least one such certificate is
// refused: false, the setting unchanged, and `problem` (when given) one
// line naming the file and the fault.
WINAPI_EXPORT bool setInternetCaFile(const std::string& path, std::string* problem = nullptr);

// How long a connection may take to open, and how long a server may stay
// silent once connected (0: the defaults, 60 s and 30 s).
WINAPI_EXPORT void setInternetTimeouts(uint32_t connectMs, uint32_t receiveMs);
// How long a request may take as a whole, from its sending to the end of
// its reply, redirects included; past it, it fails with
// ERROR_INTERNET_TIMEOUT (0: the default, 45 s; kNoInternetDeadline: none,
// as with WinINet itself, whose time-outs hold for each operation alone).
constexpr uint32_t kNoInternetDeadline = UINT32_MAX;
WINAPI_EXPORT void setInternetDeadline(uint32_t ms);

// Off (the default): requests reach only loopback addresses: the host
// table's names and loopback addresses and "localhost"; any other name
// fails unresolved without being looked up, any other address cannot be
// connected to. On: every name is looked up and every address reached.
WINAPI_EXPORT void setInternetAccess(bool open);

// On (the default): a reply body shorter than its Content-Length, or whose
// chunks stop before the last, ends in a failed read
// (ERROR_INTERNET_CONNECTION_ABORTED), or a failed send when none of it
// came. Off: it ends as WinINet's reads may end it when the server closes
// early: a read that succeeds with 0 bytes, as at a whole body's end.
WINAPI_EXPORT void setInternetShortBodyCheck(bool on);

// The number of open WinINet handles.
WINAPI_EXPORT size_t openInternetHandles();

}  // namespace winauto

// ---------------------------------------------------------------------------
// Cursors.
namespace winauto {

// A cursor (or icon) made by CreateIconIndirect.
struct CursorImage {
  HCURSOR handle = nullptr;
  int width = 0;
  int height = 0;
  POINT hotSpot{};
  bool icon = false;
  std::vector<uint32_t> pixels;    // its colour bitmap (its mask without one), 0xAARRGGBB, row by row
  std::vector<unsigned char> png;  // the same as a PNG file (without alpha)
};
// The current cursor (SetCursor): false, with only the handle filled, when
// none is current or it was not made by CreateIconIndirect.
WINAPI_EXPORT bool currentCursor(CursorImage& image);
// The image and hot spot of a cursor handle: false, with only the handle
// filled, for one not made by CreateIconIndirect (or destroyed).
WINAPI_EXPORT bool cursorImage(HCURSOR cursor, CursorImage& image);
// Icons and cursors made by CreateIconIndirect and not yet destroyed.
WINAPI_EXPORT size_t liveCursors();

}  // namespace winauto

// ---------------------------------------------------------------------------
// The browser behind WebView2, the registry and the drives.
namespace winauto {

// False: environment creation fails as on a machine without the browser
// runtime (for programs that show no web content). True at start, unless
// the program's environment holds QDNWIN_WEB_BROWSER=none.
WINAPI_EXPORT void setWebBrowserAvailable(bool available);
// Closes every browser the layer started (each is asked to close, then its
// processes are killed after a grace period) and waits until they are gone.
// Done at exit anyway.
WINAPI_EXPORT void closeWebBrowsers();
// How many processes of the browsers the layer started are still running.
WINAPI_EXPORT size_t webBrowserProcesses();
// The address of the page a WebView2 controller shows in `window` or in a
// window below it (the one its Source gives); empty when it shows none.
WINAPI_EXPORT std::string webViewSource(HWND window);
// Whether the WebView2 pages of this thread in `window` or below it have
// come to rest: no environment being made on the thread and no controller
// for such a window; no navigation asked for or under way on any page
// (each has finished, completed or failed, as the navigation-completed
// event tells); and the picture taken after it painted into the page's
// window, unless that window is hidden. True when there is no page.
WINAPI_EXPORT bool webViewsSettled(HWND window);
// Handles the calling thread's messages until webViewsSettled(window) or
// the time (real milliseconds) has passed; answers webViewsSettled. Ends
// at once for pages at rest.
WINAPI_EXPORT bool waitForWebViews(HWND window, uint32_t timeoutMs);
// Handles the calling thread's messages until the browser has answered
// every command sent from it, so that what the browser sent before (events
// of pages, closed ones too) has been handled, or the time has passed.
WINAPI_EXPORT bool waitForBrowserReplies(uint32_t timeoutMs);
// Handles the calling thread's messages until `done` answers true or the
// time (real milliseconds) has passed; answers `done`.
WINAPI_EXPORT bool pumpMessagesUntil(const std::function<bool()>& done, uint32_t timeoutMs);

// A text value of a registry key (made with its parents' names as needed);
// an empty name and text only make the key.
WINAPI_EXPORT void setRegistryValue(HKEY root, const std::string& keyPath, const std::string& valueName,
                                    const std::string& text);
WINAPI_EXPORT void clearRegistry();

// The folder that a drive's paths ("c:\...") stand for in the file calls;
// an empty folder removes the drive.
WINAPI_EXPORT void setDriveFolder(char drive, const std::string& posixFolder);

}  // namespace winauto
