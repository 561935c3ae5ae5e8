#include "qdncoreClipboard.h"

#include <windows.h>

#include <cstring>

#include "qdnutilsStrings.h"

namespace qdn {
namespace core {

// The clipboard's kinds of data; text is the only one.
constexpr int32_t kClipboardText = 10;

class __IntClipboardData {
 public:
  int32_t kind = kClipboardText;
  std::string text;
};

ClipboardData::ClipboardData(const std::string& text) : data_(new __IntClipboardData) { data_->text = text; }

ClipboardData::ClipboardData(const ClipboardData& other) : data_(new __IntClipboardData(*other.data_)) {}

ClipboardData& ClipboardData::operator=(const ClipboardData& other) {
  *data_ = *other.data_;
  return *this;
}

ClipboardData::~ClipboardData() { delete data_; }

std::string ClipboardData::text() const { return data_->kind == kClipboardText ? data_->text : std::string(); }

bool ClipboardData::copyToClipboard() const {
  if (data_->kind != kClipboardText || !OpenClipboard(nullptr)) return false;
  if (!EmptyClipboard()) {
    CloseClipboard();
    return false;
  }
  // The zeroed block ends the text with its last character.
  const std::u16string wide = utils::utf8ToWide(data_->text);
  const SIZE_T bytes = (wide.size() + 1) * sizeof(char16_t);
  bool set = false;
  if (HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, bytes)) {
    if (void* memory = GlobalLock(block)) {
      std::memcpy(memory, wide.data(), wide.size() * sizeof(char16_t));
      GlobalUnlock(block);
      set = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    }
    if (!set) GlobalFree(block);
  }
  return CloseClipboard() && set;
}

// A key counts only while it is held (the high bit of its asynchronous
// state): the low bit says only that it was pressed at some time since the
// previous query, which must not pass for a modifier held at this click.
int32_t currentModifierKeys() {
  int32_t keys = 0;
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) keys |= ModifierKeyShift;
  if (GetAsyncKeyState(VK_MENU) & 0x8000) keys |= ModifierKeyAlt;
  if (GetAsyncKeyState(VK_CONTROL) & 0x8000) keys |= ModifierKeyCtrl;
  return keys;
}

}  // namespace core
}  // namespace qdn
