/*
 * Forwards a public dialog handle to the toolkit dialog kept in the window record that its copies
 * share. The sized constructors make the toolkit dialog and hand it to that record with one
 * function to delete it and one to dismiss it. Later calls look the dialog up afresh through
 * __dialog and act only when it gives one, which is how a handle outlives destroy. Sizes and
 * button options are converted to toolkit types on the way in.
 */
#include "qdncoreModalDialog.h"

#include "qdncoreFloatingDialog.h"
#include "qdncorePanel.h"
#include "qdncoreWindowData.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace core {

namespace {

// A dialog in its modal run ends it and goes once `show` has returned.
void deleteDialog(void* dialog) { pui::ModalDialog::release(static_cast<pui::ModalDialog*>(dialog)); }

// A running dialog ends its run.
void dismissDialog(void* dialog) { static_cast<pui::ModalDialog*>(dialog)->dismiss(); }

// The toolkit's options of a button, with their own clone of its callback.
pui::ModalDialog::ButtonOptions toolkitOptions(const ModalDialog::ButtonOptions& options) {
  // The toolkit takes these in another order than the public constructor: (true, callback, false,
  // "Go") becomes (true, false, "Go", clone). Cloning lets the caller's options go out of scope
  // while the dialog lives on.
  return pui::ModalDialog::ButtonOptions(options.shown, options.dismissesDialog, options.title,
                                         options.callback ? options.callback->clone() : nullptr);
}

aip::Size dialogSize(const Size& size) { return aip::Size(size.width, size.height); }

}  // namespace

// --- Button options ------------------------------------------------------------------

ModalDialog::ButtonOptions::ButtonOptions(bool shown, const Callback* callback, bool dismissesDialog,
                                          const std::string& title)
    : shown(shown), dismissesDialog(dismissesDialog), title(title), callback(callback ? callback->clone() : nullptr) {}

// Delegates so that the callback is cloned; a copied pointer would be let go by both destructors.
ModalDialog::ButtonOptions::ButtonOptions(const ButtonOptions& other)
    : ButtonOptions(other.shown, other.callback, other.dismissesDialog, other.title) {}

ModalDialog::ButtonOptions& ModalDialog::ButtonOptions::operator=(const ButtonOptions& other) {
  if (this == &other) return *this;
  // The clone is made before the old callback is let go, so if cloning throws, this object is
  // unchanged.
  Callback* clone = other.callback ? other.callback->clone() : nullptr;
  pui::__OwnedCallback::letGo(callback);
  callback = clone;
  shown = other.shown;
  dismissesDialog = other.dismissesDialog;
  title = other.title;
  return *this;
}

ModalDialog::ButtonOptions::~ButtonOptions() { pui::__OwnedCallback::letGo(callback); }

// --- The dialog ----------------------------------------------------------------------

ModalDialog::ModalDialog() {}

ModalDialog::ModalDialog(const ModalDialog& other) : Window(other) {}

ModalDialog::ModalDialog(const std::string& title, const Size& size) : Window(WindowTypeModalDialog) {
  // Without record data there is nothing to hold a toolkit dialog, so none is made and the handle
  // behaves as an empty one.
  if (__container->data) __setToolkitWindow(new pui::ModalDialog(title, dialogSize(size)), deleteDialog, dismissDialog);
}

ModalDialog::ModalDialog(const std::string& title, const Size& size, const ButtonOptions& defaultOptions,
                         const ButtonOptions& cancelOptions)
    : Window(WindowTypeModalDialog) {
  if (!__container->data) return;
  __setToolkitWindow(
      new pui::ModalDialog(title, dialogSize(size), toolkitOptions(defaultOptions), toolkitOptions(cancelOptions)),
      deleteDialog, dismissDialog);
}

ModalDialog::~ModalDialog() {}

pui::ModalDialog* ModalDialog::__dialog() const {
  // The static cast depends on the kind asked for, because assignment can make this handle share
  // the record of a panel or floating dialog, whose toolkit window is of another class.
  return static_cast<pui::ModalDialog*>(__toolkitWindow(kWindowKindModalDialog));
}

Window* ModalDialog::clone() const { return new ModalDialog(*this); }

ModalDialog& ModalDialog::operator=(const ModalDialog& other) {
  __assign(other);
  return *this;
}

ModalDialog& ModalDialog::operator=(const Panel& other) {
  __assign(other);
  return *this;
}

ModalDialog& ModalDialog::operator=(const FloatingDialog& other) {
  __assign(other);
  return *this;
}

bool ModalDialog::isVisible() const {
  pui::ModalDialog* dialog = __dialog();
  return dialog && dialog->isShown();
}

void ModalDialog::show() {
  // The pointer is not used after the run, since a dialog destroyed during it goes once show has
  // returned.
  if (pui::ModalDialog* dialog = __dialog()) dialog->show();
}

bool ModalDialog::addWidget(const Widget& widget) {
  pui::ModalDialog* dialog = __dialog();
  // The lambda is the one step particular to this dialog; the shared Window helper does the rest
  // and supplies the toolkit widget.
  return dialog && __addAttachedWidget(widget, [dialog](pui::Widget* added) { dialog->addWidget(added); });
}

bool ModalDialog::removeWidget(const Widget& widget) {
  pui::ModalDialog* dialog = __dialog();
  if (!dialog) return false;
  return __removeDetachedWidget(widget, [dialog](pui::Widget* removed) { dialog->removeWidget(removed); });
}

void ModalDialog::update() {
  pui::ModalDialog* dialog = __dialog();
  // Null covers both a missing dialog and a dialog without a content window; either way there is
  // nothing to redraw.
  if (pui::Window* content = dialog ? dialog->contentWindow() : nullptr) content->updateAll();
}

void ModalDialog::destroy() { __destroyToolkitWindow(); }

pui::WinMfcModalDialog* ModalDialog::platformWindow() const {
  pui::ModalDialog* dialog = __dialog();
  return dialog ? dialog->peer() : nullptr;
}

void ModalDialog::dismiss() {
  if (pui::ModalDialog* dialog = __dialog()) dialog->dismiss();
}

int32_t ModalDialog::dismissButton() const {
  pui::ModalDialog* dialog = __dialog();
  // A 0 can mean an empty handle as well as a run that no button ended.
  return dialog ? dialog->result() : 0;
}

std::string ModalDialog::title() const {
  pui::ModalDialog* dialog = __dialog();
  return dialog ? dialog->title() : std::string();
}

void ModalDialog::setTitle(const std::string& title) {
  if (pui::ModalDialog* dialog = __dialog()) dialog->setTitle(title);
}

Size ModalDialog::size() const {
  pui::ModalDialog* dialog = __dialog();
  if (!dialog) return Size();
  // The reverse of dialogSize, field by field. The result is a snapshot: changing it leaves the
  // dialog alone until it is passed to setSize.
  const aip::Size size = dialog->size();
  return Size(size.width, size.height);
}

void ModalDialog::setSize(const Size& size) {
  // The content size goes on as given: for content 200 points high pass 200, not 260, even when
  // the button row is shown.
  if (pui::ModalDialog* dialog = __dialog())
    dialog->setSize(dialogSize(size));
}

}  // namespace core
}  // namespace qdn
