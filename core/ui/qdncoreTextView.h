// The public handle of a multi-line text view, editable or read-only: its
// text (line feeds outside, CR LF in the control), style and
// justification, a linked label, the selection, the key behind the value
// event in progress ("\n" for Enter) and the value-changing and
// value-changed callbacks. The shared operations are those of
// __EditWidget. An empty handle answers 0, false, null or empty text and
// does nothing.
#pragma once

#include <string>

#include "qdncoreEditWidget.h"

namespace qdn {
namespace core {

class TextView : public __EditWidget {
 public:
  // An empty text view.
  TextView();
  // Shares the other view's container.
  TextView(const TextView& other);
  // A view over `frame` holding `text`; a view that is not editable
  // refuses typing (its text still changes through setText). Empty without
  // the registry.
  TextView(const Rect& frame, const std::string& text, bool editable);
  ~TextView() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame, text, editable flag
  // and value callbacks; no label, plain and left-justified.
  Widget* duplicate() const override;
  virtual TextView& operator=(const TextView& other);
  using Widget::operator=;

  // Fixed when the view is made.
  virtual bool isEditable() const;
};

}  // namespace core
}  // namespace qdn
