// Dialogs: templates (the layer's text form of RT_DIALOG resources),
// modeless and modal dialogs, the default dialog procedure and the dialog
// keys (Tab, Enter, Escape).

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "winstate.h"
#include "wintext.h"

namespace {

// --- Templates -------------------------------------------------------------------

struct ControlTemplate {
  std::u16string className;
  int id = 0;
  RECT box{};  // x, y, cx, cy in dialog units (right and bottom hold cx and cy)
  DWORD style = 0;
  std::u16string text;
};

// Keys that the template text leaves out keep these zero or empty values. The controls stay in the
// order of their lines, which is also the order they are created in.
struct DialogTemplate {
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::u16string caption;
  int fontPoints = 0;
  std::u16string fontFace;
  std::vector<ControlTemplate> controls;
};

const std::map<std::string, DWORD>& styleNames() {
  // Built on first use and not deleted, so lookups stay valid until the process ends.
  static const auto* names = new std::map<std::string, DWORD>{
      {"WS_OVERLAPPED", WS_OVERLAPPED}, {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD},
      {"WS_VISIBLE", WS_VISIBLE}, {"WS_DISABLED", WS_DISABLED}, {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS},
      {"WS_CLIPCHILDREN", WS_CLIPCHILDREN}, {"WS_CAPTION", WS_CAPTION}, {"WS_BORDER", WS_BORDER},
      {"WS_DLGFRAME", WS_DLGFRAME}, {"WS_VSCROLL", WS_VSCROLL}, {"WS_HSCROLL", WS_HSCROLL},
      {"WS_SYSMENU", WS_SYSMENU}, {"WS_THICKFRAME", WS_THICKFRAME}, {"WS_GROUP", WS_GROUP},
      {"WS_TABSTOP", WS_TABSTOP}, {"DS_ABSALIGN", DS_ABSALIGN}, {"DS_SYSMODAL", DS_SYSMODAL},
      {"DS_SETFONT", DS_SETFONT}, {"DS_MODALFRAME", DS_MODALFRAME}, {"DS_NOIDLEMSG", DS_NOIDLEMSG},
      {"DS_SETFOREGROUND", DS_SETFOREGROUND}, {"DS_3DLOOK", DS_3DLOOK}, {"DS_FIXEDSYS", DS_FIXEDSYS},
      {"DS_CONTROL", DS_CONTROL}, {"DS_CENTER", DS_CENTER}, {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
      {"WS_EX_TOPMOST", WS_EX_TOPMOST}, {"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT},
      {"WS_EX_TOOLWINDOW", WS_EX_TOOLWINDOW}, {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
      {"WS_EX_CONTROLPARENT", WS_EX_CONTROLPARENT}, {"WS_EX_STATICEDGE", WS_EX_STATICEDGE},
      {"WS_EX_COMPOSITED", WS_EX_COMPOSITED}, {"BS_PUSHBUTTON", BS_PUSHBUTTON},
      {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON}, {"BS_CHECKBOX", BS_CHECKBOX}, {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
      {"BS_RADIOBUTTON", BS_RADIOBUTTON}, {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON}, {"BS_GROUPBOX", BS_GROUPBOX},
      {"BS_OWNERDRAW", BS_OWNERDRAW}, {"BS_NOTIFY", BS_NOTIFY}, {"SS_LEFT", SS_LEFT}, {"SS_CENTER", SS_CENTER},
      {"SS_RIGHT", SS_RIGHT}, {"SS_NOPREFIX", SS_NOPREFIX}, {"SS_NOTIFY", SS_NOTIFY}, {"ES_LEFT", ES_LEFT},
      {"ES_CENTER", ES_CENTER}, {"ES_RIGHT", ES_RIGHT}, {"ES_MULTILINE", ES_MULTILINE},
      {"ES_AUTOHSCROLL", ES_AUTOHSCROLL}, {"ES_AUTOVSCROLL", ES_AUTOVSCROLL}, {"ES_READONLY", ES_READONLY},
      {"ES_WANTRETURN", ES_WANTRETURN}, {"ES_NUMBER", ES_NUMBER}, {"ES_PASSWORD", ES_PASSWORD}};
  return *names;
}

std::string trim(const std::string& text) {
  // The carriage return counts as blank because lines are split at the newline alone, which would
  // leave it at the end of each line of a CRLF text.
  const size_t a = text.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return text.substr(a, text.find_last_not_of(" \t\r") - a + 1);
}

// Style names joined by "|", or numbers; false for an unknown name.
bool parseStyle(const std::string& text, DWORD& style) {
  // Empty text gives 0 and succeeds. "WS_CHILD | 0x10" finds the first part in the table, reads
  // the second as a number and yields both sets of bits. After a failure, style holds the parts
  // read before the bad one.
  style = 0;
  std::istringstream in(text);
  std::string part;
  while (std::getline(in, part, '|')) {
    part = trim(part);
    if (part.empty()) continue;
    auto it = styleNames().find(part);
    if (it != styleNames().end()) {
      style |= it->second;
      continue;
    }
    char* end = nullptr;
    const unsigned long value = std::strtoul(part.c_str(), &end, 0);
    // The number must use up the whole part; a misspelt style name stops the conversion at its
    // first letter and is refused here.
    if (!end || *end) return false;
    style |= static_cast<DWORD>(value);
  }
  return true;
}

bool parseInt(const std::string& text, int& value) {
  const std::string t = trim(text);
  char* end = nullptr;
  // Base 0 takes the notation from the prefix: "16" and "0x10" both give 16, while "010" is octal
  // and gives 8. The caller's value is left alone on failure.
  const long v = std::strtol(t.c_str(), &end, 0);
  if (t.empty() || !end || *end) return false;
  value = static_cast<int>(v);
  return true;
}

// The next comma-separated field of `rest` (which loses it).
std::string field(std::string& rest) {
  // From "Button, 1, 7" this returns "Button" and leaves " 1, 7". Without a comma the whole rest
  // is the field and nothing remains, so further calls return empty text, which parseInt refuses
  // but parseStyle takes as 0.
  const size_t comma = rest.find(',');
  std::string f = rest.substr(0, comma);
  rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
  return trim(f);
}

// Fills the template line by line, so after a false return it may be partly filled and must not be
// used. A repeated key replaces the earlier value, except "control", which adds one more control.
bool parseTemplate(const char* bytes, size_t size, DialogTemplate& out) {
  std::istringstream in(std::string(bytes, size));
  std::string line;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';') continue;
    // The first equals sign separates key and value, so a caption or a control's text may contain
    // others.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const std::string key = trim(line.substr(0, eq));
    std::string value = line.substr(eq + 1);
    bool ok = true;
    if (key == "style") ok = parseStyle(value, out.style);
    else if (key == "exstyle") ok = parseStyle(value, out.exStyle);
    else if (key == "x") ok = parseInt(value, out.x);
    else if (key == "y") ok = parseInt(value, out.y);
    else if (key == "cx") ok = parseInt(value, out.cx);
    else if (key == "cy") ok = parseInt(value, out.cy);
    else if (key == "caption") out.caption = qdnwin::toUtf16(trim(value));
    else if (key == "font") {
      std::string rest = value;
      ok = parseInt(field(rest), out.fontPoints);
      // All that follows the first comma is the face name.
      out.fontFace = qdnwin::toUtf16(trim(rest));
    } else if (key == "control") {
      ControlTemplate c;
      std::string rest = value;
      c.className = qdnwin::toUtf16(field(rest));
      int x = 0, y = 0, cx = 0, cy = 0;
      // The fields are taken from the text as the chain runs from left to right, so the order of
      // these calls is the format: id, x, y, cx, cy, style. The first bad field stops the chain
      // and the template is refused.
      ok = parseInt(field(rest), c.id) && parseInt(field(rest), x) && parseInt(field(rest), y) &&
           parseInt(field(rest), cx) && parseInt(field(rest), cy) && parseStyle(field(rest), c.style);
      c.box = RECT{x, y, cx, cy};
      // The text comes last and is not split, so it may hold commas: after "Button, 1, 10, 20, 50,
      // 14, WS_TABSTOP, " a remainder of "Yes, go" is kept whole.
      c.text = qdnwin::toUtf16(trim(rest));
      out.controls.push_back(c);
    } else {
      // An unknown key refuses the whole template.
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

// --- Dialog records ---------------------------------------------------------------

struct DialogRecord {
  // The font the dialog uses (WM_SETFONT replaces it) and the one it made
  // from its template, which it alone deletes: a font set by its owner stays
  // the owner's.
  HFONT font = nullptr;
  HFONT madeFont = nullptr;
  int unitX = 6;  // pixels per 4 horizontal dialog units
  int unitY = 13;  // pixels per 8 vertical dialog units
  // Set from the template's default push button or by DM_SETDEFID; 0 makes DM_GETDEFID answer that
  // there is none.
  WORD defaultId = IDOK;
  // Set by EndDialog and looked at by the modal loop before each message; the window itself still
  // exists at that point.
  bool ended = false;
  INT_PTR result = 0;
  // The control that gets the focus back when the dialog is activated or focused again. It may
  // have been destroyed since, so it is checked before use.
  HWND savedFocus = nullptr;
};

// Guards the records. It is not recursive and DefDlgProcW takes it, so it must be released before
// sending a message to a dialog or calling anything that may do so, such as SetFocus.
std::mutex gDialogMutex;
std::map<HWND, DialogRecord>& records() {
  static auto* r = new std::map<HWND, DialogRecord>;
  return *r;
}

// Call with gDialogMutex held, and do not keep the pointer after releasing it: WM_NCDESTROY erases
// the entry. Null means that the window is not a dialog made here or is already gone.
DialogRecord* recordOf(HWND dialog) {
  auto it = records().find(dialog);
  return it == records().end() ? nullptr : &it->second;
}

// Base units of a font: the average width of the letters and the line
// height, in pixels.
void baseUnits(HFONT font, int& unitX, int& unitY) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  static const char16_t letters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{};
  GetTextExtentPoint32W(dc, letters, 52, &extent);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // Halves the width per letter pair with rounding: 312 pixels for the 52 letters give 12, then 13
  // / 2 = 6; 338 pixels give 13, then 14 / 2 = 7. The minimum of 1 keeps sizes from collapsing to
  // zero.
  unitX = std::max(1, static_cast<int>((extent.cx / 26 + 1) / 2));
  unitY = std::max(1, static_cast<int>(tm.tmHeight));
  // The old font goes back before the release, so that the measured font is no longer selected
  // when its owner deletes it.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
}

bool isTabStop(HWND w) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE));
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The controls of a dialog in tab order: its children in z-order, with the
// children of control parents (WS_EX_CONTROLPARENT) in their place.
void tabOrder(HWND parent, std::vector<HWND>& out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_EXSTYLE));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
    // A control parent that is not itself a tab stop is replaced by its children. If it is hidden
    // or disabled its whole subtree is left out, since a child's own style would not show that it
    // is out of reach.
    if ((exStyle & WS_EX_CONTROLPARENT) && !(style & WS_TABSTOP)) {
      if ((style & WS_VISIBLE) && !(style & WS_DISABLED)) tabOrder(c, out);
      continue;
    }
    // Hidden, disabled and non-tab-stop controls are listed too: they can mark where a group
    // starts or be the place a search starts from. The callers skip them when choosing a target.
    out.push_back(c);
  }
}

void focusControl(HWND dialog, HWND control) {
  if (!control) return;
  // Done without the lock, because the focus change sends messages whose handlers may take it.
  SetFocus(control);
  // A field reached from the keyboard has its whole text selected.
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(control, EM_SETSEL, 0, -1);
  std::lock_guard<std::mutex> lock(gDialogMutex);
  if (DialogRecord* r = recordOf(dialog)) r->savedFocus = control;
}

HWND firstTabStop(HWND dialog) {
  // A null start is not in the tab order, so the search answers with the first tab stop, or null
  // when there is none.
  return GetNextDlgTabItem(dialog, nullptr, FALSE);
}

}  // namespace

// --- Dialog functions ---------------------------------------------------------------

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  // Reads the template, makes a hidden window, enters its record, adds the controls, sends
  // WM_INITDIALOG and then shows the dialog if its style asks for it. A missing resource and an
  // unreadable one report the same error.
  HRSRC found = FindResourceW(instance, templateName, RT_DIALOG);
  const char* bytes = found ? static_cast<const char*>(LockResource(LoadResource(instance, found))) : nullptr;
  DialogTemplate t;
  if (!bytes || !parseTemplate(bytes, SizeofResource(instance, found), t)) {
    qdnwin::setLastError(1814 /* ERROR_RESOURCE_NAME_NOT_FOUND */);
    return nullptr;
  }
  DialogRecord record;
  HWND dialog = nullptr;
  bool entered = false;
  // Memory that runs out while the dialog is made takes back what was made:
  // the dialog (with its controls and its entry) and its font.
  try {
    if (t.style & DS_SETFONT) {
      HDC screen = GetDC(nullptr);
      // Points become pixels; the negative sign asks for a character height rather than a cell
      // height. At 96 dots per inch, 8 points give 8 * 96 / 72, rounded to 11, so -11.
      const int height = -MulDiv(t.fontPoints, GetDeviceCaps(screen, LOGPIXELSY), 72);
      ReleaseDC(nullptr, screen);
      record.font = CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, t.fontFace.c_str());
      record.madeFont = record.font;
    }
    // Every size below depends on these units, so the font must exist first. Without a template
    // font the default GUI font is measured.
    baseUnits(record.font, record.unitX, record.unitY);
    // With units of 6 and 13, a position of 10, 16 becomes 10 * 6 / 4 = 15 and 16 * 13 / 8 = 26
    // pixels.
    RECT r{MulDiv(t.x, record.unitX, 4), MulDiv(t.y, record.unitY, 8), 0, 0};
    r.right = r.left + MulDiv(t.cx, record.unitX, 4);
    r.bottom = r.top + MulDiv(t.cy, record.unitY, 8);
    DWORD style = t.style;
    // The template's size is that of the client area; this grows the rectangle by the frame and
    // caption.
    AdjustWindowRectEx(&r, style, FALSE, t.exStyle);
    // Positions are in the owner's client coordinates unless DS_ABSALIGN.
    if (parent && !(style & DS_ABSALIGN) && !(style & WS_CHILD)) {
      POINT o{0, 0};
      ClientToScreen(parent, &o);
      OffsetRect(&r, o.x, o.y);
    }
    // Centring replaces the position worked out above and keeps the size, so it has to follow the
    // frame adjustment.
    if (style & DS_CENTER) {
      const int w = r.right - r.left, h = r.bottom - r.top;
      r.left = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
      r.top = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
      r.right = r.left + w;
      r.bottom = r.top + h;
    }
    // WS_VISIBLE is held back so that the dialog does not appear before its controls exist and
    // WM_INITDIALOG has run.
    dialog = CreateWindowExW(t.exStyle, WC_DIALOG, t.caption.c_str(), style & ~static_cast<DWORD>(WS_VISIBLE), r.left,
                                  r.top, r.right - r.left, r.bottom - r.top, parent, nullptr, instance, nullptr);
    if (!dialog) {
      // No record holds the font yet, so it is deleted here.
      if (record.madeFont) DeleteObject(record.madeFont);
      return nullptr;
    }
    {
      std::lock_guard<std::mutex> lock(gDialogMutex);
      records()[dialog] = record;
      // From here on WM_NCDESTROY deletes the font together with the record; the flag keeps the
      // handler below from deleting it a second time.
      entered = true;
    }
    // Set after the window is made, so the procedure does not see the messages sent during
    // CreateWindowExW.
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (record.font) SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(record.font), FALSE);
    for (const ControlTemplate& c : t.controls) {
      HWND control = CreateWindowExW(0, c.className.c_str(), c.text.c_str(), c.style | WS_CHILD | WS_VISIBLE,
                                     MulDiv(c.box.left, record.unitX, 4), MulDiv(c.box.top, record.unitY, 8),
                                     MulDiv(c.box.right, record.unitX, 4), MulDiv(c.box.bottom, record.unitY, 8),
                                     dialog,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
      if (control && record.font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(record.font), FALSE);
      // Button types are values in the masked low bits, not separate flags, so they are compared
      // rather than tested bit by bit. With several default buttons the last one counts.
      if ((c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && c.className == u"Button") {
        std::lock_guard<std::mutex> lock(gDialogMutex);
        if (DialogRecord* d = recordOf(dialog)) d->defaultId = static_cast<WORD>(c.id);
      }
    }
    // The procedure may destroy this control, or the whole dialog, while it handles WM_INITDIALOG;
    // hence the IsWindow checks that follow.
    HWND first = firstTabStop(dialog);
    if (SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first && IsWindow(first))
      focusControl(dialog, first);
    if (IsWindow(dialog) && (style & WS_VISIBLE)) {
      ShowWindow(dialog, SW_SHOWNORMAL);
      UpdateWindow(dialog);
    }
    return IsWindow(dialog) ? dialog : nullptr;
  } catch (...) {
    // Destroying the dialog takes its controls along and, if the record was entered, leads to
    // WM_NCDESTROY, which removes the record and the font.
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
    if (!entered && record.madeFont) DeleteObject(record.madeFont);
    throw;
  }
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  // The owner is the top-level window of the parent.
  HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  HWND dialog = CreateDialogParamW(instance, templateName, owner, proc, param);
  if (!dialog) return -1;
  // Remembers whether this call is the one that disables the owner. An owner that was already
  // disabled, say by another modal dialog, is then left so at the end.
  const bool disabled = owner && owner != GetDesktopWindow() && IsWindowEnabled(owner);
  if (disabled) EnableWindow(owner, FALSE);
  qdnwin::modalStarted(dialog);
  int calls = 0;
  bool shown = false;
  MSG msg{};
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(gDialogMutex);
      // Looked at before each message, so a dialog ended during WM_INITDIALOG leaves the loop at
      // once. A missing record means that the window was destroyed. The lock is released before
      // any message is handled.
      DialogRecord* r = recordOf(dialog);
      if (!r || r->ended) break;
    }
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      // The first time the queue is empty the dialog is shown, even without WS_VISIBLE, and the
      // queue is looked at again because showing may have added messages.
      if (!shown) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
        shown = true;
        continue;
      }
      // Passes the number of earlier idle calls that returned true.
      if (qdnwin::modalIdle(dialog, calls)) ++calls;
    }
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The quit message is posted again so that the caller's own message loop ends as well.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  qdnwin::modalEnded(dialog);
  INT_PTR result = -1;
  {
    std::lock_guard<std::mutex> lock(gDialogMutex);
    // Read before DestroyWindow, which erases the record. If the dialog was destroyed by other
    // means, the result stays -1.
    if (DialogRecord* r = recordOf(dialog)) result = r->result;
  }
  const bool active = GetActiveWindow() == dialog;
  // The owner is enabled before the dialog is hidden: a disabled window cannot take the
  // activation, which would otherwise go to some other window.
  if (disabled) EnableWindow(owner, TRUE);
  if (active && owner) SetActiveWindow(owner);
  if (IsWindow(dialog)) {
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    DestroyWindow(dialog);
  }
  return result;
}

// Records the result and hides the dialog without destroying it; for a modal one DialogBoxParamW
// does that after its loop.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  {
    std::lock_guard<std::mutex> lock(gDialogMutex);
    DialogRecord* r = recordOf(dialog);
    if (!r) {
      qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    r->ended = true;
    r->result = result;
  }
  // The dialog goes out of sight at once (a modeless one stays so, made
  // but hidden); the loop that runs a modal one sees the end at its next
  // look.
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // An empty message wakes a loop that is waiting in GetMessageW, so that it looks at the ended
  // flag.
  PostMessageW(dialog, WM_NULL, 0, 0);
  return TRUE;
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC));
  if (proc) {
    // Clears the result of an earlier message. A message sent to the same dialog from within the
    // procedure clears it too, so the procedure has to set its result after such calls.
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled) {
      // These messages answer with the procedure's own result.
      if ((message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == WM_INITDIALOG ||
          message == WM_VKEYTOITEM || message == WM_CHARTOITEM)
        return handled;
      return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    }
  }
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Asked through a message so that the dialog procedure can supply the brush.
      auto brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT r{};
      GetClipBox(dc, &r);
      FillRect(dc, &r, brush);
      return 1;
    }
    case WM_CLOSE:
      // Closing is turned into the Cancel command, as Escape is; the window stays until the
      // procedure acts on it. The lParam is null when there is no such button.
      SendMessageW(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case WM_SETFONT: {
      std::lock_guard<std::mutex> lock(gDialogMutex);
      // The made font is kept in its own field and still deleted at the end. The dialog units do
      // not change with the new font.
      if (DialogRecord* r = recordOf(dialog)) r->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    }
    case WM_GETFONT: {
      std::lock_guard<std::mutex> lock(gDialogMutex);
      DialogRecord* r = recordOf(dialog);
      return r ? reinterpret_cast<LRESULT>(r->font) : 0;
    }
    case DM_GETDEFID: {
      std::lock_guard<std::mutex> lock(gDialogMutex);
      DialogRecord* r = recordOf(dialog);
      // The low word holds the id and the high word DC_HASDEFID, which is how the Enter key
      // handling tells an id from no answer.
      return r && r->defaultId ? MAKELONG(r->defaultId, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: {
      WORD old = 0;
      {
        std::lock_guard<std::mutex> lock(gDialogMutex);
        DialogRecord* r = recordOf(dialog);
        if (!r) return FALSE;
        old = r->defaultId;
        r->defaultId = static_cast<WORD>(wParam);
      }
      // The push buttons show which one is the default.
      if (HWND b = GetDlgItem(dialog, old); b && (SendMessageW(b, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
        SendMessageW(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      if (HWND b = GetDlgItem(dialog, static_cast<int>(wParam)); b && (SendMessageW(b, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
        SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      // With a nonzero low word in lParam, wParam is the control to focus; otherwise it is the
      // direction, nonzero meaning backwards.
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      focusControl(dialog, target);
      return 0;
    }
    case WM_ACTIVATE: {
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND f = GetFocus();
        std::lock_guard<std::mutex> lock(gDialogMutex);
        // Remembers the focused control on deactivation, so that the next activation can return to
        // it.
        if (DialogRecord* r = recordOf(dialog); r && f && IsChild(dialog, f)) r->savedFocus = f;
        return 0;
      }
      [[fallthrough]];
    }
    case WM_SETFOCUS: {
      HWND f = GetFocus();
      // Focus already inside the dialog is left where it is.
      if (f && IsChild(dialog, f)) return 0;
      HWND saved = nullptr;
      {
        std::lock_guard<std::mutex> lock(gDialogMutex);
        if (DialogRecord* r = recordOf(dialog)) saved = r->savedFocus;
      }
      // A saved control that was destroyed, moved out or disabled gives way to the first tab stop.
      // If there is none, the dialog takes the focus itself, but just on activation: at
      // WM_SETFOCUS it already has it.
      if (!saved || !IsWindow(saved) || !IsChild(dialog, saved) || !IsWindowEnabled(saved)) saved = firstTabStop(dialog);
      if (saved) focusControl(dialog, saved);
      else if (message == WM_ACTIVATE && !f) SetFocus(dialog);
      return 0;
    }
    case WM_NCDESTROY: {
      std::lock_guard<std::mutex> lock(gDialogMutex);
      auto it = records().find(dialog);
      if (it != records().end()) {
        // Deletes the font made from the template, not the current one, which may belong to the
        // owner.
        if (it->second.madeFont) DeleteObject(it->second.madeFont);
        records().erase(it);
      }
      return 0;
    }
    default:
      return DefWindowProcW(dialog, message, wParam, lParam);
  }
}

BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  // False tells the caller to translate and dispatch the message itself. For the dialog and its
  // children the answer is TRUE, and the message must not be dispatched again.
  if (!dialog || !msg || !msg->hwnd || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    // The control gets the message as well, so its answer can depend on the key. Keys it claims
    // leave the switch and are dispatched normally at the end.
    const LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (!(code & DLGC_WANTALLKEYS)) {
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          // A negative key state means that the key is down, so Shift+Tab goes backwards.
          SendMessageW(dialog, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
          return TRUE;
        case VK_RETURN: {
          // The focused push button, else the default one, else IDOK.
          WORD id = IDOK;
          const LRESULT focusCode = SendMessageW(msg->hwnd, WM_GETDLGCODE, 0, 0);
          if (msg->hwnd != dialog && (focusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            id = static_cast<WORD>(GetDlgCtrlID(msg->hwnd));
          } else {
            const auto def = static_cast<DWORD>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
            if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
          }
          HWND control = GetDlgItem(dialog, id);
          // A disabled button swallows the key with a beep. An id without a control still sends
          // its command, with a null lParam.
          if (control && !IsWindowEnabled(control)) {
            MessageBeep(0);
            return TRUE;
          }
          SendMessageW(dialog, WM_COMMAND, MAKELONG(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
          return TRUE;
        }
        case VK_ESCAPE:
          SendMessageW(dialog, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
          return TRUE;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
          if (code & DLGC_WANTARROWS) break;
          // Left and Up go backwards. In a group with no other usable control the search returns
          // the same one, and the focus stays.
          if (HWND next = GetNextDlgGroupItem(dialog, msg->hwnd, msg->wParam == VK_LEFT || msg->wParam == VK_UP))
            SetFocus(next);
          return TRUE;
        default:
          break;
      }
    }
  } else if (msg->message == WM_CHAR) {
    const LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    // The characters of the dialog keys are not typed into controls that
    // do not ask for them.
    if (!(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) &&
        (msg->wParam == u'\t' || msg->wParam == u'\r' || msg->wParam == 27))
      return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}

QDNWIN_REFUSABLE HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  QDNWIN_CANNOT_FAIL("GetNextDlgTabItem");
  std::vector<HWND> order;
  tabOrder(dialog, order);
  std::vector<HWND> stops;
  for (HWND h : order)
    if (isTabStop(h)) stops.push_back(h);
  // With no tab stop the starting control comes back, which is null for a null start.
  if (stops.empty()) return control;
  // A control inside another (a combo box's edit) is searched from the
  // control of the dialog's order that holds it.
  HWND from = control;
  auto at = std::find(order.begin(), order.end(), from);
  while (at == order.end() && from && from != dialog && IsChild(dialog, from)) {
    from = GetParent(from);
    at = std::find(order.begin(), order.end(), from);
  }
  // The start is not in the order, so the search begins at the matching end.
  if (at == order.end()) return previous ? stops.back() : stops.front();
  // Walk the order from the control, wrapping, to the next tab stop.
  const size_t n = order.size();
  const size_t start = static_cast<size_t>(at - order.begin());
  for (size_t k = 1; k <= n; ++k) {
    // Adding n first keeps the unsigned value from dropping below zero: with 5 controls, one step
    // back from 0 is (0 + 5 - 1) % 5 = 4, and one step forward from 4 is 0.
    const size_t i = previous ? (start + n - k) % n : (start + k) % n;
    if (isTabStop(order[i])) return order[i];
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> order;
  tabOrder(dialog, order);
  auto at = std::find(order.begin(), order.end(), control);
  if (at == order.end()) return control;
  // The group: from the control back to the nearest WS_GROUP, up to the next.
  auto groupStart = at;
  while (groupStart != order.begin() && !(GetWindowLongPtrW(*groupStart, GWL_STYLE) & WS_GROUP)) --groupStart;
  // Starts after the control, so its own WS_GROUP does not end the group. In an order A, B, C, D
  // with WS_GROUP on A and D, starting from B gives A, B, C, and the next after C is A.
  auto groupEnd = at + 1;
  while (groupEnd != order.end() && !(GetWindowLongPtrW(*groupEnd, GWL_STYLE) & WS_GROUP)) ++groupEnd;
  std::vector<HWND> group(groupStart, groupEnd);
  const size_t n = group.size();
  const size_t start = static_cast<size_t>(std::find(group.begin(), group.end(), control) - group.begin());
  for (size_t k = 1; k <= n; ++k) {
    const size_t i = previous ? (start + n - k) % n : (start + k) % n;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(group[i], GWL_STYLE));
    // Hidden and disabled members are skipped; the last round reaches the control itself.
    if ((style & WS_VISIBLE) && !(style & WS_DISABLED)) return group[i];
  }
  return control;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect) return FALSE;
  int unitX = 0, unitY = 0;
  {
    std::lock_guard<std::mutex> lock(gDialogMutex);
    DialogRecord* r = recordOf(dialog);
    if (!r) return FALSE;
    // The units are those measured at creation, so the result matches the layout of the controls.
    // With 6 and 13, a right edge of 8 becomes 12 and a bottom of 8 becomes 13.
    unitX = r->unitX;
    unitY = r->unitY;
  }
  rect->left = MulDiv(rect->left, unitX, 4);
  rect->right = MulDiv(rect->right, unitX, 4);
  rect->top = MulDiv(rect->top, unitY, 8);
  rect->bottom = MulDiv(rect->bottom, unitY, 8);
  return TRUE;
}

LONG GetDialogBaseUnits(void) {
  int unitX = 0, unitY = 0;
  // Measures the default GUI font, so the answer can differ from a dialog that has its own font;
  // MapDialogRect uses the dialog's units.
  baseUnits(nullptr, unitX, unitY);
  return MAKELONG(unitX, unitY);
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowTextW(control, text) : FALSE;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) {
    // Leaves the caller an empty string instead of stale text, provided there is room for the
    // terminator.
    if (text && maxCount > 0) text[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(control, text, maxCount));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  // A missing control gives 0, which cannot be told from a real answer of 0.
  return control ? SendMessageW(control, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return FALSE;
  SendMessageW(control, BM_SETCHECK, check, 0);
  // TRUE says that the control exists and the message was sent, not that it took the state.
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  // A missing button reads as unchecked, since both give 0.
  return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}
