// A menu item of the test product's forms made through the UI API's
// handles: each choice makes a new `Form` (which shows itself), kept until
// the item is chosen again or goes.
#pragma once

#include <memory>
#include <string>

#include "qdncoreMenuItem.h"
#include "testforms.h"

namespace vtp {

template <class Form>
class HandleFormItem {
 public:
  // Adds "NAME" to "Object Utilities".
  void add(const std::string& name) {
    remove();
    item_ = std::make_unique<qdn::core::MenuItem>(qdn::core::BuiltinMenuGroupObjectUtilities, name, Run([this] {
                                                    form_.reset();
                                                    form_ = std::make_unique<Form>();
                                                  }));
  }
  // Lets the form go, then removes the item from the host's menus.
  void remove() {
    form_.reset();
    if (item_) item_->remove();
    item_.reset();
  }

 private:
  std::unique_ptr<Form> form_;
  std::unique_ptr<qdn::core::MenuItem> item_;
};

}  // namespace vtp
