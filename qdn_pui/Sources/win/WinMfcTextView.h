// The text view's peer: a multi-line edit control with the text field
// peer's looks and a fixed margin, Ctrl+A selecting the whole text, Tab
// doing nothing and Enter typing a line break, also in a modal dialog.
#pragma once

#include "WinMfcTextField.h"

namespace qdn {
namespace pui {

class TextView;

class WinMfcTextView : public __WinMfcEditBase {
 public:
  explicit WinMfcTextView(TextView* view);

  TextView* view() const { return view_; }

 protected:
  void shrinkClient(RECT& client) override;
  int bandWidth(double s) const override;
  bool character(UINT ch, LRESULT* result) override;
  void forgetKey() override;

 private:
  TextView* view_;
};

}  // namespace pui
}  // namespace qdn
