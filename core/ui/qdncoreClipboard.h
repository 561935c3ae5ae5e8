// Text for the Windows clipboard, and the modifier keys held now.
#pragma once

#include <cstdint>
#include <string>

namespace qdn {
namespace core {

class __IntClipboardData;

// Modifier key flags (the peers' mouse modifier bits).
enum ModifierKey : int32_t {
  ModifierKeyShift = 1,
  ModifierKeyAlt = 2,
  ModifierKeyCtrl = 4,
};

class ClipboardData {
 public:
  // Text (UTF-8) to put on the clipboard.
  explicit ClipboardData(const std::string& text);
  ClipboardData(const ClipboardData& other);
  ClipboardData& operator=(const ClipboardData& other);
  virtual ~ClipboardData();

  // Replaces the clipboard's content by the text as Unicode text; false
  // when the clipboard cannot be opened or emptied or the text cannot be
  // set (the clipboard is then empty).
  virtual bool copyToClipboard() const;
  virtual std::string text() const;

 private:
  __IntClipboardData* data_;
};

// The modifier keys held down now, as flags.
int32_t currentModifierKeys();

}  // namespace core
}  // namespace qdn
