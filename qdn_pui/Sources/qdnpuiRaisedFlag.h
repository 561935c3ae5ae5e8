// Raises one of the toolkit state's suppression flags for a scope and puts
// back the value it had, so that nested raisings end as they began.
#pragma once

#include <cstdint>

#include "qdnpuiUIGlobals.h"

namespace qdn {
namespace pui {

class __RaisedFlag {
 public:
  // Nothing without the toolkit state.
  explicit __RaisedFlag(uint8_t __UIGlobals::*flag) : ui_(uiGlobals()), flag_(flag) {
    if (!ui_) return;
    old_ = ui_->*flag_;
    ui_->*flag_ = 1;
  }
  ~__RaisedFlag() {
    if (ui_) ui_->*flag_ = old_;
  }
  __RaisedFlag(const __RaisedFlag&) = delete;
  __RaisedFlag& operator=(const __RaisedFlag&) = delete;

 private:
  __UIGlobals* ui_;
  uint8_t __UIGlobals::*flag_;
  uint8_t old_ = 0;
};

}  // namespace pui
}  // namespace qdn
