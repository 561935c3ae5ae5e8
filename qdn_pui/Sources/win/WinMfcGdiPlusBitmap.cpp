#include "WinMfcGdiPlusBitmap.h"

#include <combaseapi.h>

#include <cstring>

#include "qdnpuiBasePlugin.h"

// --- Bitmap holders --------------------------------------------------------------------------

CGdiPlusBitmap::~CGdiPlusBitmap() { Empty(); }

void CGdiPlusBitmap::Empty() {
  delete m_pBitmap;
  m_pBitmap = nullptr;
}

CGdiPlusBitmapResource::~CGdiPlusBitmapResource() { Empty(); }

void CGdiPlusBitmapResource::Empty() {
  CGdiPlusBitmap::Empty();
  if (m_hBuffer) {
    ::GlobalUnlock(m_hBuffer);
    ::GlobalFree(m_hBuffer);
    m_hBuffer = nullptr;
  }
}

namespace qdn {
namespace pui {

namespace {

constexpr int32_t kPNGResourceType = 0x504E4749;  // 'PNGI'

}  // namespace

bool loadPNGResource(uint16_t id, CGdiPlusBitmapResource* holder) {
  BasePlugin* plugin = BasePlugin::instance();
  if (id == 0 || !holder || !plugin) return false;
  char* buffer = nullptr;
  int32_t size = 0;
  if (!plugin->loadResource(kPNGResourceType, static_cast<int16_t>(id), &buffer, &size)) return false;
  holder->Empty();
  if (size > 0 && buffer) {
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size));
    void* bytes = block ? ::GlobalLock(block) : nullptr;
    if (bytes) {
      std::memcpy(bytes, buffer, static_cast<size_t>(size));
      IStream* stream = nullptr;
      Gdiplus::Bitmap* decoded = nullptr;
      if (::CreateStreamOnHGlobal(block, FALSE, &stream) == S_OK && stream) {
        decoded = Gdiplus::Bitmap::FromStream(stream, FALSE);
        stream->Release();
      }
      if (decoded && decoded->GetLastStatus() == Gdiplus::Ok) {
        holder->m_pBitmap = decoded;
        holder->m_hBuffer = block;
        block = nullptr;
      } else {
        delete decoded;
        ::GlobalUnlock(block);
      }
    }
    if (block) ::GlobalFree(block);
  }
  delete[] buffer;
  return true;
}

}  // namespace pui
}  // namespace qdn
