/*
 * Keeps the progress window's state and passes a line about each change to the log and the
 * listener. Making the instance ties its reset to the host's.
 */
#include "vhProgress.h"

#include "vhHost.h"

namespace vhost {

Progress& Progress::instance() {
  // Not deleted, so the pointer held by the reset hook stays valid.
  static Progress* progress = new Progress;
  return *progress;
}

Progress::Progress() {
  Host::instance().addResetHook([this] { reset(); });
}

void Progress::setText(const std::string& text) {
  text_ = text;
  note("text: " + text);
}

void Progress::update(int32_t current, int32_t maximum) {
  open_ = true;
  current_ = current;
  maximum_ = maximum;
  // With logging off and no listener, the line is not even built.
  if (logging_ || listener_) note("update: " + std::to_string(current) + "/" + std::to_string(maximum));
}

void Progress::close() {
  const bool wasOpen = open_;
  open_ = false;
  current_ = maximum_ = 0;
  note(wasOpen ? "close" : "close (not shown)");
}

void Progress::reset() {
  open_ = false;
  text_.clear();
  current_ = maximum_ = 0;
  logging_ = true;
  log_.clear();
  listener_ = nullptr;
}

void Progress::note(const std::string& line) {
  if (logging_) log_.push_back(line);
  if (listener_) listener_(line);
}

}  // namespace vhost
