#include "vhWindowDriver.h"

#include <winauto.h>

#include <algorithm>
#include <utility>

#include "vhDialogs.h"
#include "vhLoop.h"

namespace vhost {

namespace {

// The title of the toolkit's alerts.
constexpr char kAlertTitle[] = "Adobe Illustrator";
// The window class of the frames of the host's panels.
constexpr char kHostPanelClass[] = "VorlaneHostPanel";
// "#N" names at most the 999,999,999th control.
constexpr size_t kMaxControlNumberDigits = 9;

const char* optionOf(WindowAction::Kind kind) {
  switch (kind) {
    case WindowAction::kClick:
      return "--click";
    case WindowAction::kAltClick:
      return "--alt-click";
    case WindowAction::kType:
      return "--type";
    case WindowAction::kPress:
      return "--press";
  }
  return "";
}

// What a control of the plug-in is, from the class of its peer.
std::string kindOf(const std::string& mfcClass) {
  static const std::pair<const char*, const char*> kinds[] = {
      {"WinMfcTextButton", "button"},      {"WinMfcImageButton", "button"},      {"WinMfcCheckbox", "checkbox"},
      {"WinMfcTextRadioButton", "radio"},  {"WinMfcImageRadioButton", "radio"},  {"WinMfcBox", "box"},
      {"WinMfcTextLabel", "label"},        {"WinMfcImageLabel", "image"},        {"WinMfcTextField", "field"},
      {"WinMfcTextView", "textview"},
  };
  for (const auto& [name, kind] : kinds)
    if (mfcClass == name) return kind;
  if (mfcClass.find("WebView") != std::string::npos) return "webview";
  return std::string();
}

bool isTextEntry(const std::string& kind) { return kind == "field" || kind == "textview"; }

// Whether the top-level window is one the plug-in shows to the user, and
// which: "dialog" or "panel"; empty for others (tooltips, lists).
std::string windowKind(HWND window) {
  winauto::WindowInfo info;
  if (!winauto::windowInfo(window, info)) return std::string();
  if (info.mfcClass.find("Panel") != std::string::npos || info.className == kHostPanelClass) return "panel";
  if (info.mfcClass == "WinMfcModalDialog" || info.mfcClass == "WinMfcFloatingDialog") return "dialog";
  return std::string();
}

bool isDescendant(HWND window, HWND top) {
  for (HWND parent = ::GetParent(window); parent; parent = ::GetParent(parent))
    if (parent == top) return true;
  return false;
}

// The name of a field: the nearest control showing text on its left on the
// same line, else the nearest above it.
std::string fieldName(const ControlLine& field, const std::vector<ControlLine>& controls) {
  RECT f{};
  ::GetWindowRect(field.window, &f);
  const ControlLine* left = nullptr;
  const ControlLine* above = nullptr;
  LONG leftEdge = 0;
  LONG aboveEdge = 0;
  for (const ControlLine& c : controls) {
    if (c.window == field.window || c.label.empty() || isTextEntry(c.kind)) continue;
    RECT r{};
    ::GetWindowRect(c.window, &r);
    const bool sameLine = r.top < f.bottom && r.bottom > f.top;
    if (sameLine && r.left < f.left && r.right < f.right) {
      if (!left || r.right > leftEdge) {
        left = &c;
        leftEdge = r.right;
      }
    } else if (r.top < f.top && r.bottom <= f.top + (f.bottom - f.top) / 2 && r.left < f.right && r.right > f.left) {
      if (!above || r.bottom > aboveEdge) {
        above = &c;
        aboveEdge = r.bottom;
      }
    }
  }
  if (left) return left->label;
  return above ? above->label : std::string();
}

// Whether `label` is "#N", a control's number.
bool isControlNumber(const std::string& label) {
  return label.size() > 1 && label[0] == '#' && label.find_first_not_of("0123456789", 1) == std::string::npos;
}

// The control named `label`: "#N" the Nth, else the first showing that text;
// `field`: a field or text view of that name before any other control (a
// field is named by the text beside it).
const ControlLine* findLine(const std::vector<ControlLine>& controls, const std::string& label, bool field = false) {
  if (isControlNumber(label)) {
    const size_t n = std::strtoul(label.c_str() + 1, nullptr, 10);
    return n >= 1 && n <= controls.size() ? &controls[n - 1] : nullptr;
  }
  if (field)
    for (const ControlLine& c : controls)
      if (c.label == label && isTextEntry(c.kind)) return &c;
  for (const ControlLine& c : controls)
    if (c.label == label) return &c;
  return nullptr;
}

// The first ">" with text on both sides; npos when there is none.
size_t titleMark(const std::string& value) {
  for (size_t mark = value.find('>'); mark != std::string::npos; mark = value.find('>', mark + 1))
    if (mark > 0 && mark + 1 < value.size()) return mark;
  return std::string::npos;
}

// How long a web view's browser may take to show its page (real time):
// only a browser that is broken takes that long.
constexpr uint32_t kBrowserMs = 60000;

void pressKeyIn(HWND window, int key) {
  if (::GetActiveWindow() != ::GetAncestor(window, GA_ROOT)) ::SetActiveWindow(window);
  winauto::pressKey(key);
}

}  // namespace

bool parseWindowAction(const std::string& option, const std::string& value, WindowAction& action,
                       std::string& problem) {
  action = WindowAction{};
  if (option == "--click") action.kind = WindowAction::kClick;
  else if (option == "--alt-click") action.kind = WindowAction::kAltClick;
  else if (option == "--type") action.kind = WindowAction::kType;
  else action.kind = WindowAction::kPress;
  std::string rest = value;
  const size_t mark = titleMark(value);
  if (mark != std::string::npos) {
    action.title = value.substr(0, mark);
    rest = value.substr(mark + 1);
  }
  if (action.kind == WindowAction::kPress) {
    if (action.title.empty()) {
      problem = "--press TITLE>TEXT needs a window title";
      return false;
    }
    action.text = rest;
    return true;
  }
  if (action.kind == WindowAction::kType) {
    const size_t equals = rest.find('=');
    if (equals == std::string::npos) {
      problem = "--type needs [TITLE>]LABEL=TEXT: " + value;
      return false;
    }
    action.text = rest.substr(equals + 1);
    rest = rest.substr(0, equals);
  }
  if (rest.empty()) {
    problem = option + " needs a control's label: " + value;
    return false;
  }
  if (isControlNumber(rest) && rest.size() > 1 + kMaxControlNumberDigits) {
    problem = option + ": no window has that many controls: " + value;
    return false;
  }
  action.label = rest;
  return true;
}

std::vector<ControlLine> controlLines(HWND top) {
  std::vector<ControlLine> controls;
  const HWND focus = ::GetFocus();
  for (HWND window : winauto::listWindows()) {
    if (!isDescendant(window, top) || !::IsWindowVisible(window)) continue;
    // A control wholly outside its parent is one the user never sees.
    RECT r{}, parent{}, seen{};
    ::GetWindowRect(window, &r);
    ::GetWindowRect(::GetParent(window), &parent);
    if (!::IntersectRect(&seen, &r, &parent)) continue;
    winauto::WindowInfo info;
    if (!winauto::windowInfo(window, info)) continue;
    ControlLine line;
    line.kind = kindOf(info.mfcClass);
    if (line.kind.empty()) continue;
    line.window = window;
    line.enabled = ::IsWindowEnabled(window) != FALSE;
    line.focus = window == focus;
    // As a screen reader asks a check box or radio button whether it is on.
    if (line.kind == "checkbox" || line.kind == "radio")
      line.checked = ::SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (isTextEntry(line.kind)) {
      line.hasText = true;
      line.text = info.text;
    } else if (line.kind != "image") {
      line.label = oneLine(info.text);
    }
    if (line.kind == "webview") line.url = winauto::webViewSource(window);
    controls.push_back(std::move(line));
  }
  for (ControlLine& line : controls)
    if (isTextEntry(line.kind)) line.label = fieldName(line, controls);
  return controls;
}

std::string controlLineText(const ControlLine& control) {
  std::string text = "control: " + control.kind;
  if (!control.label.empty()) text += " " + control.label;
  if (!control.enabled) text += " enabled=0";
  if (control.focus) text += " focus=1";
  if (control.checked) text += " checked=1";
  if (control.hasText) text += " text=" + oneLine(control.text);
  if (!control.url.empty()) text += " url=" + control.url;
  return text;
}

WindowDriver::WindowDriver(std::vector<WindowAction> actions, std::string barePress, std::string screenshots,
                           std::ostream& out, std::ostream& err, std::chrono::milliseconds endWait)
    : pending_(actions.begin(), actions.end()),
      barePress_(std::move(barePress)),
      screenshots_(std::move(screenshots)),
      out_(out),
      err_(err),
      endWait_(endWait) {}

WindowDriver::~WindowDriver() { stopWatch(); }

void WindowDriver::install() {
  // Started here, before the plug-in runs: waking a modal loop later
  // allocates nothing, so that a driver out of memory can still do it.
  startWatch();
  winauto::setModalHandler([this](HWND window, int call) {
    if (guarded([&] { modalIdle(window, call); })) {
      if (failing_ == window) failing_ = nullptr;
    } else {
      modalFailed(window);
    }
  });
  winauto::setShowHandler([this](HWND window) { guarded([&] { shown(window); }); });
}

bool WindowDriver::guardedRun(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    try {
      fail(std::string("the host failed while the plug-in ran: ") + e.what());
    } catch (...) {
      ok_ = false;
    }
  } catch (...) {
    fail("the host failed while the plug-in ran");
  }
  return false;
}

void WindowDriver::uninstall() {
  stopWatch();
  winauto::setModalHandler(nullptr);
  winauto::setShowHandler(nullptr);
  releaseAlt();
}

void WindowDriver::fail(const std::string& line) {
  ok_ = false;
  try {
    err_ << "vorlane-host: " << line << "\n";
  } catch (...) {
    // Out of memory for the line too: the run fails all the same.
  }
}

// A web view loads its page on the browser's time, not the host's clock:
// the window waits until the browser has finished each navigation asked
// for (completed or failed) and painted the page into it.
void WindowDriver::settleWebViews(HWND window, const std::vector<ControlLine>& controls) {
  const bool browses =
      std::any_of(controls.begin(), controls.end(), [](const ControlLine& c) { return c.kind == "webview"; });
  if (!browses || browserStuck_) return;
  if (winauto::waitForWebViews(window, kBrowserMs)) return;
  browserStuck_ = true;
  winauto::WindowInfo info;
  winauto::windowInfo(window, info);
  fail("the web view in \"" + info.text + "\" did not show its page within " + std::to_string(kBrowserMs / 1000) +
       " seconds");
}

void WindowDriver::releaseAlt() {
  if (!altHeld_) return;
  winauto::setKeyDown(VK_MENU, false);
  altHeld_ = false;
}

// The actions a showing took and could not do, its window having closed
// first, are told: none is dropped in silence.
void WindowDriver::tellUndone(Showing& showing) {
  for (const WindowAction& action : showing.actions)
    fail(std::string(optionOf(action.kind)) + ": \"" + showing.title + "\" closed before " +
         (action.kind == WindowAction::kPress ? action.text : action.label));
  showing.actions.clear();
}

void WindowDriver::endShowing(HWND window) {
  const auto it = showings_.find(window);
  if (it == showings_.end()) return;
  tellUndone(it->second);
  showings_.erase(it);
}

WindowDriver::Showing& WindowDriver::begin(HWND window, bool modal) {
  Showing& showing = showings_[window];
  // A window's earlier showing (its handle used again) has ended.
  tellUndone(showing);
  showing = Showing{};
  winauto::WindowInfo info;
  winauto::windowInfo(window, info);
  showing.title = info.text;
  const bool alert = modal && showing.title == kAlertTitle;
  if (alert) {
    out_ << "alert: " << oneLine(dialogMessage(window)) << std::endl;
  } else {
    const std::string kind = windowKind(window);
    out_ << (kind == "panel" ? "panel: " : "dialog: ") << showing.title << "\n";
    for (const ControlLine& control : controlLines(window)) out_ << controlLineText(control) << "\n";
    out_.flush();
  }
  if (!screenshots_.empty()) {
    const std::string file = screenshots_ + "/window-" + std::to_string(++pictures_) + ".png";
    if (!winauto::saveWindowPng(window, file)) fail("cannot write " + file);
  }
  titlesShown_.push_back(showing.title);

  // The actions of this showing: the window's own, in order, up to its next
  // press, and those for any window whose control it shows (not an alert's).
  const std::vector<ControlLine> controls = alert ? std::vector<ControlLine>() : controlLines(window);
  for (auto it = pending_.begin(); it != pending_.end();) {
    const bool own = it->title == showing.title;
    const bool any = it->title.empty() && !alert && findLine(controls, it->label);
    if (!own && !any) {
      ++it;
      continue;
    }
    const bool press = it->kind == WindowAction::kPress;
    showing.actions.push_back(*it);
    it = pending_.erase(it);
    if (press) break;
  }
  return showing;
}

bool WindowDriver::perform(HWND window, const Showing& showing, const WindowAction& action) {
  const std::string where = showing.title + ">";
  if (action.kind == WindowAction::kPress) {
    if (action.text == "Enter") {
      winauto::pressDefault(window);
    } else if (action.text == "Escape") {
      pressKeyIn(window, VK_ESCAPE);
    } else if (!winauto::pressButton(window, action.text)) {
      fail("--press: no button \"" + action.text + "\" in \"" + showing.title + "\"");
      return false;
    }
    out_ << "press: " << where << action.text << std::endl;
    return true;
  }
  const std::vector<ControlLine> controls = controlLines(window);
  const ControlLine* control = findLine(controls, action.label, action.kind == WindowAction::kType);
  if (!control) {
    fail(std::string(optionOf(action.kind)) + ": no control \"" + action.label + "\" in \"" + showing.title + "\"");
    return false;
  }
  switch (action.kind) {
    case WindowAction::kAltClick:
      winauto::setKeyDown(VK_MENU, true);
      altHeld_ = true;
      winauto::click(control->window);
      out_ << "alt-click: " << where << action.label << std::endl;
      return true;
    case WindowAction::kType:
      if (!isTextEntry(control->kind) || !control->enabled) {
        fail(std::string("--type: \"") + action.label + "\" in \"" + showing.title + "\" is no field one can type in");
        return false;
      }
      // Everything in the field selected, then the keys.
      ::SetFocus(control->window);
      ::SendMessageW(control->window, EM_SETSEL, 0, -1);
      if (action.text.empty())
        winauto::pressKey(VK_DELETE);
      else
        winauto::typeText(action.text);
      out_ << "type: " << where << action.label << "=" << oneLine(action.text) << std::endl;
      return true;
    default:
      winauto::click(control->window);
      out_ << "click: " << where << action.label << std::endl;
      return true;
  }
}

void WindowDriver::modalIdle(HWND window, int call) {
  // The loop waits for input once this returns: should nothing come, it is
  // woken at the deadline, and goes on with the endings.
  wakeAt(window, std::chrono::steady_clock::now() + endWait_);
  // Alt is held only for the click that asked for it.
  releaseAlt();
  settleWebViews(window, controlLines(window));
  if (call == 0 || showings_.find(window) == showings_.end()) begin(window, true);
  Showing& showing = showings_[window];
  // One action at a time: the modal loop takes its input before it asks
  // again.
  while (!showing.actions.empty()) {
    const WindowAction action = showing.actions.front();
    showing.actions.pop_front();
    if (perform(window, showing, action)) return;
  }
  // As no press ended it: the bare --press button, else Enter, then Escape.
  const bool alert = showing.title == kAlertTitle;
  auto said = [&](const char* text) {
    if (!alert) out_ << "press: " << showing.title << ">" << text << std::endl;
  };
  switch (showing.ending++) {
    case 0:
      barePressTried_ = barePressTried_ || !barePress_.empty();
      if (!barePress_.empty() && winauto::pressButton(window, barePress_)) {
        barePressFound_ = true;
        said(barePress_.c_str());
        return;
      }
      [[fallthrough]];
    case 1:
      winauto::pressDefault(window);
      said("Enter");
      return;
    case 2:
      pressKeyIn(window, VK_ESCAPE);
      said("Escape");
      return;
    default:
      awaitEnd(window, showing);
      return;
  }
}

void WindowDriver::awaitEnd(HWND window, Showing& showing) {
  const auto now = std::chrono::steady_clock::now();
  if (showing.givenUpAt == std::chrono::steady_clock::time_point{}) showing.givenUpAt = now + endWait_;
  if (now < showing.givenUpAt) {
    // One wake-up at the deadline, for the innermost loop left open.
    wakeAt(window, showing.givenUpAt);
    return;
  }
  giveUp(window, showing.title);
}

void WindowDriver::giveUp(HWND window, const std::string& title) {
  const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(endWait_).count();
  fail("the dialog \"" + title + "\" did not end on Enter or Escape within " + std::to_string(seconds) +
       (seconds == 1 ? " second" : " seconds"));
  showings_.erase(window);
  ::DestroyWindow(window);
}

void WindowDriver::modalFailed(HWND window) {
  // The driver's own failure (told by guarded) left the showing without its
  // press: the loop is woken at once to go on, for as long as a showing
  // that ignores Enter and Escape is waited for; then it is given up.
  const auto now = std::chrono::steady_clock::now();
  if (failing_ != window) {
    failing_ = window;
    failingSince_ = now;
  }
  if (now - failingSince_ < endWait_) {
    wakeAt(window, now);
    return;
  }
  failing_ = nullptr;
  std::string title;
  if (!guarded([&] {
        const auto it = showings_.find(window);
        title = it != showings_.end() ? it->second.title : "";
        giveUp(window, title);
      }))
    wakeAt(window, now);
}

void WindowDriver::startWatch() {
  if (watch_.joinable()) return;
  watchStop_ = false;
  wakeArmed_ = false;
  watch_ = std::thread([this] {
    std::unique_lock<std::mutex> lock(watchMutex_);
    while (!watchStop_) {
      if (wakeArmed_ && std::chrono::steady_clock::now() >= wakeAt_) {
        wakeArmed_ = false;
        const HWND window = watched_;
        lock.unlock();
        ::PostMessageW(window, WM_NULL, 0, 0);
        lock.lock();
      } else if (wakeArmed_) {
        watchWake_.wait_until(lock, wakeAt_);
      } else {
        watchWake_.wait(lock);
      }
    }
  });
}

void WindowDriver::wakeAt(HWND window, std::chrono::steady_clock::time_point when) {
  {
    std::lock_guard<std::mutex> lock(watchMutex_);
    watched_ = window;
    wakeAt_ = when;
    wakeArmed_ = true;
  }
  watchWake_.notify_all();
}

void WindowDriver::disarmWatch() {
  std::lock_guard<std::mutex> lock(watchMutex_);
  wakeArmed_ = false;
}

void WindowDriver::stopWatch() {
  if (!watch_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(watchMutex_);
    watchStop_ = true;
    wakeArmed_ = false;
  }
  watchWake_.notify_all();
  watch_.join();
}

void WindowDriver::shown(HWND window) {
  if (!windowKind(window).empty()) shown_.push_back(window);
}

void WindowDriver::idle() {
  if (working_) return;
  // A modal loop's deadline ends with the loop.
  if (winauto::modalWindows().empty()) disarmWatch();
  // Cleared however the work ends: a failure (told by guarded) leaves the
  // next idle time its work.
  struct Working {
    bool& flag;
    ~Working() { flag = false; }
  } working{working_};
  working_ = true;
  releaseAlt();
  while (!shown_.empty()) {
    const HWND window = shown_.front();
    shown_.erase(shown_.begin());
    const std::vector<HWND> modal = winauto::modalWindows();
    if (!::IsWindow(window) || !::IsWindowVisible(window) ||
        std::find(modal.begin(), modal.end(), window) != modal.end())
      continue;
    const std::vector<ControlLine> controls = controlLines(window);
    settleWebViews(window, controls);
    Showing& showing = begin(window, false);
    while (!showing.actions.empty() && ::IsWindow(window)) {
      const WindowAction action = showing.actions.front();
      showing.actions.pop_front();
      perform(window, showing, action);
      Loop::instance().pump();
      releaseAlt();
      settleWebViews(window, controls);
    }
    endShowing(window);
  }
}

bool WindowDriver::finish() {
  disarmWatch();
  releaseAlt();
  for (const WindowAction& action : pending_) {
    const std::string option = optionOf(action.kind);
    if (action.title.empty())
      fail(option + ": no window of the plug-in showed \"" + action.label + "\"");
    else if (std::find(titlesShown_.begin(), titlesShown_.end(), action.title) == titlesShown_.end())
      fail(option + ": no window \"" + action.title + "\" was shown");
    else
      fail(option + ": \"" + action.title + "\" was not shown again for " +
           (action.kind == WindowAction::kPress ? action.text : action.label));
  }
  pending_.clear();
  for (auto& [window, showing] : showings_) tellUndone(showing);
  if (!barePress_.empty() && !barePressFound_ && barePressTried_)
    fail("--press: no dialog had a button \"" + barePress_ + "\"");
  return ok_;
}

}  // namespace vhost
