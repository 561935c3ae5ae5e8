// The peers of the toolkit's push button: owner-drawn button controls that
// paint the whole control in the host's theme (three one-pixel rings and a
// fill, then a centred image or caption) and report the mouse, clicks and
// focus changes to the button. Also the painting helpers that the label
// peers share.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "WinMfcCountedWindow.h"
#include "WinMfcMouse.h"
#include "WinMfcTheme.h"
#include "qdnaipColor.h"

class CGdiPlusBitmapResource;

namespace qdn {
namespace pui {

class Button;
class ClickWidget;
class CustomEventsWidget;
class ImageWidget;
class Widget;
class Window;

// Roles of the host theme's colours.
constexpr int32_t kBackgroundRole = 10;
constexpr int32_t kTextRole = 20;
constexpr int32_t kDisabledTextRole = 30;
constexpr int32_t kAccentRole = 70;
constexpr int32_t kFrameRole = 80;

// The host theme's colour surface of a widget's window: 20 in modal and
// floating dialogs, 10 elsewhere.
int32_t __themeSurface(Widget* widget);
// The same for a window (10 for null).
int32_t __themeSurface(Window* window);
// The theme colour of the surface and role (10 background, 20 text, 30
// disabled text, 70 accent, 80 frame); opaque black without the host.
aip::Color __themeColor(int32_t surface, int32_t role);
bool __isDarkTheme();
// A GDI+ colour: each channel times 255, rounded half away from zero.
Gdiplus::Color __gdiplusColor(const aip::Color& color);
// GDI fills and frames in a colour.
void __fillRect(HDC dc, const RECT& rect, const aip::Color& color);
void __frameRect(HDC dc, const RECT& rect, const aip::Color& color);
// Chooses the image of the theme and hover state for `scale` over
// `background`: the rollover image when `rollover`. False when there is no
// bitmap to draw.
bool __chooseImage(ImageWidget* images, bool dark, bool rollover, double scale, const aip::Color& background,
                   Gdiplus::Bitmap*& bitmap, double& bitmapScale);
// Where a bitmap of `bitmapScale` is drawn at UI scale `scale`, centred in
// an item of the given size.
RECT __imagePlace(Gdiplus::Bitmap* bitmap, double bitmapScale, double scale, int itemWidth, int itemHeight);
// Draws the bitmap at `place`.
void __drawImage(HDC dc, Gdiplus::Bitmap* bitmap, const RECT& place);
// Draws the bitmap faded 40 % toward the theme (black in the dark theme,
// white in the light one) over `background`.
void __drawFadedImage(HDC dc, Gdiplus::Bitmap* bitmap, const RECT& place, bool dark,
                      const aip::Color& background);
// The control colours' surface (kDialogSurface, kPanelSurface) of a theme
// surface code.
int __controlSurface(int32_t themeSurface);
// The image of the theme and hover state, centred in the item, over
// `background`; nothing without a bitmap.
void __drawCentredImage(HDC dc, const RECT& item, ImageWidget* images, bool dark, bool rollover, double s,
                        const aip::Color& background);
// A disabled image control: a one-pixel frame in the theme's frame colour
// around the surface's background, and the image faded over it.
void __drawDisabledImageTile(HDC dc, const RECT& item, ImageWidget* images, int32_t surface, bool dark,
                             bool rollover, double s);
// Fills `base` with the colour a 40 % veil turns into `background`.
aip::Color __fadedBase(bool dark, const aip::Color& background);
// The BM_GETCHECK answer for a toolkit check state (1 on, -1 mixed, else off).
LRESULT __checkStateOf(int32_t state);

// What the owner-drawn button-control peers (buttons, labels) share: they
// report presses, releases, double clicks, moves and focus changes to
// their widget's mixins, and erase nothing (they paint the whole control).
class __WinMfcPeerBase : public __WinMfcCountedWindow<CButton> {
  DECLARE_MESSAGE_MAP()

 public:
  // `hoverRedraws`: whether the pointer's moves and leaves redraw the
  // control (for peers that draw a hover state).
  explicit __WinMfcPeerBase(Widget* widget, bool hoverRedraws = true);

 protected:
  // True when the peer has a widget attached to a window.
  bool attached() const;
  // After an event was reported, before the control's own handling.
  virtual void reported() {}
  // After the control's own handling of a left press.
  virtual void leftPressed() {}
  // After a move that the mouse reporting counted.
  virtual void movedOn() {}
  // After a left release was reported to the mouse events, before the
  // click: check boxes and radio buttons take their new state here.
  virtual void released() {}
  // Whether the control is pressed from the keyboard too (Space while it
  // has the focus), as Windows' own buttons, check boxes and radio buttons
  // are: a label is not.
  virtual bool pressedByKeys() const { return false; }
  // What BM_GETCHECK answers for the control: BST_UNCHECKED, BST_CHECKED or
  // BST_INDETERMINATE. The owner-drawn control keeps no check state of its
  // own, so check boxes and radio buttons answer their widget's state.
  virtual LRESULT checkState() const { return BST_UNCHECKED; }

  afx_msg void OnSetFocusReflect();
  afx_msg BOOL OnClickedReflect();
  afx_msg LRESULT OnGetCheck(WPARAM, LPARAM);
  afx_msg void OnKillFocusReflect();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnCaptureChanged(CWnd* window);

  // Before a drag-and-drop loop of the control's starts: the loop takes the
  // pointer and the release of the press.
  void handPressToDrag();

  Widget* widget_;
  ClickWidget* clicks_;
  CustomEventsWidget* events_;
  __WinMfcMouseReporter mouse_;

 private:
  // Tells the mouse events the press; one that ended meanwhile (the pointer
  // lost inside its callbacks) is told as released after it.
  void tellPress(UINT flags, const CPoint& point);

  __WinMfcPressHold press_;
  // While a left release is handled: the click the control tells of it
  // was told already.
  bool releasing_ = false;
};

// Shared by both button peers.
class __WinMfcButtonBase : public __WinMfcPeerBase {
 public:
  explicit __WinMfcButtonBase(Button* button);
  Button* button() const { return button_; }

 protected:
  bool pressedByKeys() const override { return true; }
  // The three rings of the frame, from the outside in, and the fill inside.
  void drawFrame(HDC dc, RECT rect, const __ControlColors& colors, const aip::Color& accent);

  Button* button_;
};

// The peer of a button with images.
class WinMfcImageButton : public __WinMfcButtonBase {
 public:
  explicit WinMfcImageButton(Button* button) : __WinMfcButtonBase(button) {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
};

// The peer of a button with a caption.
class WinMfcTextButton : public __WinMfcButtonBase {
 public:
  explicit WinMfcTextButton(Button* button) : __WinMfcButtonBase(button) {}
  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  // The text button redraws on presses and releases.
  void reported() override;
};

}  // namespace pui
}  // namespace qdn
