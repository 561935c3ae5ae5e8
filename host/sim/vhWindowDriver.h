// vorlane-host's user at the plug-in's windows: each window the plug-in
// shows is printed with its controls, then worked by the actions of the
// command line (clicks, typing, the press that ends a modal showing).
#pragma once

#include <windows.h>
#include <winauto.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace vhost {

// One action of the command line at a window of the plug-in.
struct WindowAction {
  enum Kind { kClick, kAltClick, kType, kPress };
  Kind kind = kClick;
  std::string title;  // the window's; empty: any window of the plug-in
  std::string label;  // the control's (kPress: unused)
  std::string text;   // kType: what is typed; kPress: the button, "Enter" or "Escape"
};

// Reads the value of --click, --alt-click ("[TITLE>]LABEL"), --type
// ("[TITLE>]LABEL=TEXT") or a titled --press ("TITLE>TEXT"); TITLE is split
// off at the first ">" with text on both sides. False, with `problem`, for a
// value that names no control, or a --press without a title (a bare --press
// is the default answer of every dialog, not an action).
bool parseWindowAction(const std::string& option, const std::string& value, WindowAction& action,
                       std::string& problem);

// One control of a window as printed: KIND LABEL and its state.
struct ControlLine {
  HWND window = nullptr;
  std::string kind;   // button, checkbox, radio, box, label, image, field, textview, webview
  std::string label;  // its text; a field's or text view's name (the text beside it)
  bool enabled = true;
  bool focus = false;
  bool checked = false;  // a check box or radio button that is on
  bool hasText = false;  // fields and text views
  std::string text;
  std::string url;  // a web view's page
};

// The visible controls of a top-level window, in creation order.
std::vector<ControlLine> controlLines(HWND top);
// "control: KIND LABEL[ enabled=0][ focus=1][ checked=1][ text=T][ url=U]".
std::string controlLineText(const ControlLine& control);

class WindowDriver {
 public:
  // How long a modal showing may stay after its last press (real time):
  // only a dialog that ignores Enter and Escape takes that long.
  static constexpr std::chrono::milliseconds kEndWait{60000};

  // `barePress`: the button a modal dialog is ended with when no --press
  // TITLE> ends it (empty: Enter, then Escape); `screenshots`: the folder
  // that gets each window's picture (empty: none); `endWait`: how long a
  // modal showing may stay after Escape before it is reported and closed.
  WindowDriver(std::vector<WindowAction> actions, std::string barePress, std::string screenshots, std::ostream& out,
               std::ostream& err, std::chrono::milliseconds endWait = kEndWait);
  ~WindowDriver();
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  // The Windows layer's modal handler and show handler (set them with
  // install()).
  void modalIdle(HWND window, int call);
  void shown(HWND window);
  void install();
  void uninstall();
  // Works the windows shown since the last call that are still shown: a
  // floating dialog or panel is printed and gets its actions, and stays open.
  void idle();
  // Runs `work`, a part of the driver called while the plug-in is on the
  // stack (its modal loops, its windows' showing, the host's idle time): a
  // failure of the host's own is reported as the run's failure instead of
  // unwinding through the plug-in, whose entry point would swallow it.
  // False when it failed. The work is the host's own, not the plug-in's,
  // from its first step: what it allocates is neither counted nor refused
  // as the plug-in's (what the plug-in's windows do in answer to it, their
  // procedures and handlers, is the plug-in's again).
  template <class Work>
  bool guarded(Work&& work) {
    const winauto::ObservedRun hostsOwn(nullptr);
    // A reference to the work, which the function holds without allocating.
    return guardedRun(std::ref(work));
  }

  // At the end of the run: reports each action that was never done (its
  // window never shown, or no window showing its control) and a bare --press
  // button that no dialog had; false when anything went wrong during the run.
  bool finish();

 private:
  bool guardedRun(const std::function<void()>& work);

  struct Showing {
    std::string title;
    std::deque<WindowAction> actions;
    int ending = 0;  // the steps of a modal ending taken
    // Set once every ending was tried: when the showing that stayed is
    // given up.
    std::chrono::steady_clock::time_point givenUpAt{};
  };

  // Prints the window and its controls and saves its picture; takes its
  // actions.
  Showing& begin(HWND window, bool modal);
  // Reports each action the showing took and did not do (its window closed
  // first), and forgets them; endShowing does so and ends the showing.
  void tellUndone(Showing& showing);
  void endShowing(HWND window);
  // Does one action in the window; false when it could not (reported).
  bool perform(HWND window, const Showing& showing, const WindowAction& action);
  void fail(const std::string& line);
  void releaseAlt();
  // Before a window holding a web view is printed, and after each action in
  // it: waits until its pages have come to rest; a browser that never lets
  // them is reported once.
  void settleWebViews(HWND window, const std::vector<ControlLine>& controls);
  // A modal showing that every ending left open: before the deadline, has
  // its loop woken then (the loop waits for input meanwhile, and ends at
  // once when the window ends); past it, reports the showing and destroys
  // the window, which ends its loop.
  void awaitEnd(HWND window, Showing& showing);
  void giveUp(HWND window, const std::string& title);
  // The driver failed inside a modal showing (out of memory): its loop is
  // woken at once to go on, until endWait after the first such failure,
  // when the showing is given up as one that ignores Enter and Escape.
  void modalFailed(HWND window);
  // The thread that wakes the innermost modal loop (WM_NULL) at a time set
  // by wakeAt; started by install, before the plug-in runs, so that waking
  // a loop allocates nothing.
  void startWatch();
  void wakeAt(HWND window, std::chrono::steady_clock::time_point when);
  void disarmWatch();
  void stopWatch();

  std::deque<WindowAction> pending_;
  std::string barePress_;
  bool barePressTried_ = false;
  bool barePressFound_ = false;
  std::string screenshots_;
  int pictures_ = 0;
  std::ostream& out_;
  std::ostream& err_;
  bool ok_ = true;
  bool altHeld_ = false;
  bool browserStuck_ = false;
  bool working_ = false;
  std::map<HWND, Showing> showings_;
  std::vector<HWND> shown_;
  std::vector<std::string> titlesShown_;
  std::chrono::milliseconds endWait_;
  // The thread that wakes a modal loop: the window whose loop it wakes and
  // when, while armed.
  std::thread watch_;
  HWND watched_ = nullptr;
  std::chrono::steady_clock::time_point wakeAt_{};
  bool wakeArmed_ = false;
  std::mutex watchMutex_;
  std::condition_variable watchWake_;
  bool watchStop_ = false;
  // The modal window whose driving failed, and since when.
  HWND failing_ = nullptr;
  std::chrono::steady_clock::time_point failingSince_{};
};

}  // namespace vhost
