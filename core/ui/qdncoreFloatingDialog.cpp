/*
 * Drives a toolkit dialog on behalf of a shared window handle. The title-and-size constructor
 * makes the dialog and hands it to the Window base together with one function that deletes it and
 * one that withdraws it. Operations that need the dialog fetch it again through __dialog() and
 * test the result, because another handle of the same record may have destroyed it in between.
 * Hiding goes past the toolkit dialog to its native window.
 */
#include "qdncoreFloatingDialog.h"

#include <windows.h>

#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncoreWindowData.h"
#include "qdnpuiFloatingDialog.h"
#include "qdnpuiWindow.h"
#include "win/WinMfcFloatingDialog.h"

namespace qdn {
namespace core {

namespace {

// The cast from void* holds only because the pointer registered with this function is a
// pui::FloatingDialog; the same goes for the withdraw function below.
void deleteFloatingDialog(void* dialog) { delete static_cast<pui::FloatingDialog*>(dialog); }

void withdrawFloatingDialog(void* dialog) { static_cast<pui::FloatingDialog*>(dialog)->withdraw(); }

}  // namespace

FloatingDialog::FloatingDialog() {}

FloatingDialog::FloatingDialog(const FloatingDialog& other) : Window(other) {}

FloatingDialog::FloatingDialog(const std::string& title, const Size& size) : Window(WindowTypeFloatingDialog) {
  // Without data in the container no toolkit dialog is made, so later calls find none.
  if (__container->data)
    __setToolkitWindow(new pui::FloatingDialog(title, aip::Size(size.width, size.height)), deleteFloatingDialog,
                       withdrawFloatingDialog);
}

FloatingDialog::~FloatingDialog() {}

pui::FloatingDialog* FloatingDialog::__dialog() const {
  // The downcast is unchecked: it relies on the kind asked for here matching the type cast to.
  return static_cast<pui::FloatingDialog*>(__toolkitWindow(kWindowKindFloatingDialog));
}

Window* FloatingDialog::clone() const { return new FloatingDialog(*this); }

FloatingDialog& FloatingDialog::operator=(const FloatingDialog& other) {
  __assign(other);
  return *this;
}

FloatingDialog& FloatingDialog::operator=(const Panel& other) {
  __assign(other);
  return *this;
}

FloatingDialog& FloatingDialog::operator=(const ModalDialog& other) {
  __assign(other);
  return *this;
}

bool FloatingDialog::isVisible() const {
  pui::FloatingDialog* dialog = __dialog();
  return dialog && dialog->isShown();
}

void FloatingDialog::show() {
  pui::FloatingDialog* dialog = __dialog();
  if (dialog && !dialog->isShown()) dialog->show();
}

bool FloatingDialog::addWidget(const Widget& widget) {
  pui::FloatingDialog* dialog = __dialog();
  // The dialog is tested first so that a widget is not attached to a window that has no content to
  // put it in.
  return dialog && __addAttachedWidget(widget, [dialog](pui::Widget* added) { dialog->addWidget(added); });
}

bool FloatingDialog::removeWidget(const Widget& widget) {
  pui::FloatingDialog* dialog = __dialog();
  if (!dialog) return false;
  return __removeDetachedWidget(widget, [dialog](pui::Widget* removed) { dialog->removeWidget(removed); });
}

void FloatingDialog::update() {
  pui::FloatingDialog* dialog = __dialog();
  // One test covers both a missing dialog and a dialog without a content window.
  if (pui::Window* content = dialog ? dialog->window() : nullptr) content->updateAll();
}

void FloatingDialog::destroy() { __destroyToolkitWindow(); }

pui::WinMfcFloatingDialog* FloatingDialog::platformWindow() const {
  pui::FloatingDialog* dialog = __dialog();
  return dialog ? dialog->platformWindow() : nullptr;
}

void FloatingDialog::hide() {
  pui::WinMfcFloatingDialog* peer = platformWindow();
  // SW_HIDE keeps the native window, so show() can bring it back. GetSafeHwnd() is null until that
  // window has been created, and ShowWindow needs a real one.
  if (peer && peer->GetSafeHwnd()) peer->ShowWindow(SW_HIDE);
}

std::string FloatingDialog::title() const {
  pui::FloatingDialog* dialog = __dialog();
  return dialog ? dialog->title() : std::string();
}

void FloatingDialog::setTitle(const std::string& title) {
  if (pui::FloatingDialog* dialog = __dialog()) dialog->setTitle(title);
}

Size FloatingDialog::size() const {
  pui::FloatingDialog* dialog = __dialog();
  if (!dialog) return Size();
  const aip::Size size = dialog->size();
  return Size(size.width, size.height);
}

void FloatingDialog::setSize(const Size& size) {
  if (pui::FloatingDialog* dialog = __dialog()) dialog->setSize(aip::Size(size.width, size.height));
}

Callback* FloatingDialog::closeCallback() const {
  pui::FloatingDialog* dialog = __dialog();
  return dialog ? dialog->closeCallback() : nullptr;
}

void FloatingDialog::setCloseCallback(const Callback* callback) {
  // The clone is made only once there is a dialog to take it, so an empty handle leaks nothing.
  if (pui::FloatingDialog* dialog = __dialog()) dialog->setCloseCallback(callback ? callback->clone() : nullptr);
}

Callback* FloatingDialog::activateCallback() const {
  pui::FloatingDialog* dialog = __dialog();
  return dialog ? dialog->activateCallback() : nullptr;
}

Callback* FloatingDialog::deactivateCallback() const {
  pui::FloatingDialog* dialog = __dialog();
  return dialog ? dialog->deactivateCallback() : nullptr;
}

}  // namespace core
}  // namespace qdn
