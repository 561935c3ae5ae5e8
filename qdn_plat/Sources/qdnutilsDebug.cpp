/*
 * Each insertion flushes through the unitbuf flag, which calls sync() to pass the buffered text to
 * OutputDebugStringA.
 */
#include "qdnutilsDebug.h"

#include <windows.h>

#include <string>

namespace qdn {
namespace utils {

__WinDebugBuf::__WinDebugBuf() : std::basic_stringbuf<char>(std::ios_base::in | std::ios_base::out) {}

__WinDebugBuf::~__WinDebugBuf() {
  sync();
}

int __WinDebugBuf::sync() {
  const std::string text = str();
  OutputDebugStringA(text.c_str());
  str(std::string());
  return 0;
}

__WinDebugOStream::__WinDebugOStream() : std::basic_ostream<char>(nullptr), buffer_(new __WinDebugBuf) {
  rdbuf(buffer_);
  setf(std::ios_base::unitbuf);
}

__WinDebugOStream::~__WinDebugOStream() {
  // Detached before the delete, so the base destructor holds no dangling buffer pointer.
  rdbuf(nullptr);
  delete buffer_;
}

__WinDebugOStream debugStream;

}  // namespace utils
}  // namespace qdn
