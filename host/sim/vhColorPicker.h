// The simulated host's colour picker and the parent of its modal dialogs:
// what the picker answers the plug-in is set by a test (accept a colour, or
// cancel), and the picker remembers how often it ran and which window was
// the modal parent while it ran.
#pragma once

#include <AIColor.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <utility>

namespace vhost {

class ColorPicker {
 public:
  static ColorPicker& instance();

  // The next runs accept `color` (the user picked it and pressed OK).
  void answerColor(const AIColor& color);
  // The next runs are cancelled (the default).
  void answerCancel();

  // One run, as "AI Paint Style Suite" function 19 makes it: writes the
  // answer into *color and answers true when it accepts.
  bool run(AIColor* color);
  // What runs inside each run, while the picker shows (a test looks at the
  // plug-in's state then); nothing after reset.
  void setWhileShown(std::function<void()> look) { whileShown_ = std::move(look); }
  // The colour the last run started from; the number of runs since reset.
  const AIColor& lastStart() const { return lastStart_; }
  int runs() const { return runs_; }

  // "AI Modal Parent Suite": the window set by function 0, null after
  // function 1; and the modal parent at the time of the last run.
  void setModalParent(HWND window) { modalParent_ = window; }
  HWND modalParent() const { return modalParent_; }
  HWND parentOfLastRun() const { return parentOfLastRun_; }

  // Back to cancelling, no runs, no parent.
  void reset();

 private:
  ColorPicker();

  std::optional<AIColor> answer_;
  std::function<void()> whileShown_;
  AIColor lastStart_{};
  int runs_ = 0;
  HWND modalParent_ = nullptr;
  HWND parentOfLastRun_ = nullptr;
};

}  // namespace vhost
