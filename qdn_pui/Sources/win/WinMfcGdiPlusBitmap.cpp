#include "WinMfcGdiPlusBitmap.h"

#include <combaseapi.h>

#include <cstring>
#include <memory>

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

// A locked global block given back.
struct LockedBlockRelease {
  void operator()(HGLOBAL block) const {
    ::GlobalUnlock(block);
    ::GlobalFree(block);
  }
};

struct StreamRelease {
  void operator()(IStream* stream) const { stream->Release(); }
};

}  // namespace

bool loadPNGResource(uint16_t id, CGdiPlusBitmapResource* holder) {
  BasePlugin* plugin = BasePlugin::instance();
  if (id == 0 || !holder || !plugin) return false;
  char* buffer = nullptr;
  int32_t size = 0;
  if (!plugin->loadResource(kPNGResourceType, static_cast<int16_t>(id), &buffer, &size)) return false;
  // The resource's bytes, the block, the stream and the bitmap go back
  // however the decoding ends (memory running out throws), unless the
  // holder takes the bitmap and its block.
  const std::unique_ptr<char[]> read(buffer);
  holder->Empty();
  if (size <= 0 || !buffer) return true;
  // A block or stream Windows will not give now (memory short) is no
  // answer on the picture: the next showing reads it again.
  std::unique_ptr<void, LockedBlockRelease> block(::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size)));
  void* bytes = block ? ::GlobalLock(block.get()) : nullptr;
  if (!bytes) return false;
  std::memcpy(bytes, buffer, static_cast<size_t>(size));
  std::unique_ptr<Gdiplus::Bitmap> decoded;
  IStream* stream = nullptr;
  if (::CreateStreamOnHGlobal(block.get(), FALSE, &stream) != S_OK || !stream) return false;
  {
    const std::unique_ptr<IStream, StreamRelease> held(stream);
    decoded.reset(Gdiplus::Bitmap::FromStream(stream, FALSE));
  }
  if (!decoded || decoded->GetLastStatus() != Gdiplus::Ok) return true;
  holder->m_pBitmap = decoded.release();
  holder->m_hBuffer = block.release();
  return true;
}

}  // namespace pui
}  // namespace qdn
