// The mixin of the toolkit's text widgets (labels, text fields, text views,
// combo boxes): bold, italic and justification, the font they make for
// their peer, and the text measuring that dialogs and list widgets size
// themselves with.
#pragma once

#include <cstdint>
#include <string>

#include "qdnpuiWidget.h"

namespace qdn {
namespace pui {

class TextWidget : public virtual Widget {
 public:
  // Justification codes.
  static constexpr int32_t kLeft = 1;
  static constexpr int32_t kCenter = 2;
  static constexpr int32_t kRight = 3;

  TextWidget();
  TextWidget& operator=(const TextWidget&) = delete;
  ~TextWidget() override;

  virtual bool isBold();
  // Stores the flag, makes the font again and redraws.
  virtual void setBold(bool bold);
  virtual bool isItalic();
  virtual void setItalic(bool italic);
  // 1 left, 2 centre, 3 right.
  virtual int32_t justification();
  // Stores the value; a text field or text view with a peer is taken out of
  // its window and added again (an edit control's alignment is fixed when
  // it is made). Redraws.
  virtual void setJustification(int32_t justification);

  // Tahoma ("Tahoma Bold" when bold, weight 400 either way), italic when
  // italic, at fontSize() for the peer's scaled resolution; nothing without
  // a window and a peer.
  void updateFont() override;

  // The height in pixels of the text word-wrapped at `width`, in Tahoma at
  // `pointSize` (96 dpi); 0 without the hidden timer window.
  static double measureTextHeight(const std::string& text, double width, int32_t pointSize);
  // The single-line width in pixels of the text in Tahoma at `pointSize`;
  // when `availableHeight` holds 2.5 lines or more, the width is divided by
  // the number of lines the text is spread over (the whole part of lines /
  // 1.25). 0 without the hidden timer window.
  static double measureTextWidth(const std::string& text, double availableHeight, int32_t pointSize);

 protected:
  TextWidget(const TextWidget& other);

 private:
  bool bold_ = false;
  bool italic_ = false;
  int32_t justification_ = kLeft;
};

}  // namespace pui
}  // namespace qdn
