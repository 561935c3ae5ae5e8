// The simulated host's progress window ("AI User Suite"): whether it is
// shown, its text and bar, and a log of what the plug-in did with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vhost {

class Progress {
 public:
  static Progress& instance();

  // Sets the text over the bar; the window shows once the bar moves.
  void setText(const std::string& text);
  // Moves the bar to `current` of `maximum`, showing the window.
  void update(int32_t current, int32_t maximum);
  // Hides the window; nothing when it is not shown.
  void close();

  bool isOpen() const { return open_; }
  const std::string& text() const { return text_; }
  int32_t current() const { return current_; }
  int32_t maximum() const { return maximum_; }

  // One line per call, in order: "text: TEXT", "update: CURRENT/MAXIMUM",
  // "close".
  const std::vector<std::string>& log() const { return log_; }
  // Called with each line as it is logged (null: nobody).
  void setListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }
  // Whether the log keeps its lines (vorlane-host's long runs turn it off;
  // the state above is kept either way).
  void setLogging(bool keep) { logging_ = keep; }

  // Hidden, no text, empty log, logging on, no listener (Host::reset).
  void reset();

 private:
  Progress();
  void note(const std::string& line);

  bool open_ = false;
  std::string text_;
  int32_t current_ = 0;
  int32_t maximum_ = 0;
  bool logging_ = true;
  std::vector<std::string> log_;
  std::function<void(const std::string&)> listener_;
};

}  // namespace vhost
