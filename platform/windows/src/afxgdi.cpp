// The MFC GDI wrappers: the maps from handles to wrappers (the attached
// wrappers, and the temporary ones FromHandle makes), CDC, and CMemDC.

#include <afxgdi.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "gdiinternal.h"
#include "winstate.h"

namespace {

// Wrappers by handle: the attached ones (not owned) and the temporary ones
// (owned, dropped when their handle is deleted).
template <class T>
struct HandleMap {
  std::unordered_map<const void*, T*> attached;
  std::unordered_map<const void*, std::unique_ptr<T>> temporary;
};

std::recursive_mutex& mapMutex() { return qdnwin::lastingObject<std::recursive_mutex, struct GdiMapMutex>(); }

HandleMap<CGdiObject>& objectMap() { return qdnwin::lastingObject<HandleMap<CGdiObject>, struct GdiObjectMap>(); }

HandleMap<CDC>& dcMap() { return qdnwin::lastingObject<HandleMap<CDC>, struct GdiDcMap>(); }

template <class T>
void attach(HandleMap<T>& map, const void* handle, T* wrapper) {
  std::lock_guard<std::recursive_mutex> lock(mapMutex());
  map.attached[handle] = wrapper;
}

template <class T>
void detach(HandleMap<T>& map, const void* handle, const T* wrapper) {
  if (!handle) return;
  std::lock_guard<std::recursive_mutex> lock(mapMutex());
  auto it = map.attached.find(handle);
  if (it != map.attached.end() && it->second == wrapper) map.attached.erase(it);
}

// The attached wrapper of a handle, else its temporary one, made by `make`
// (which gives null when the handle cannot have one).
template <class T, class Make>
T* wrapperOf(HandleMap<T>& map, const void* handle, Make make) {
  if (!handle) return nullptr;
  // A wrapper that cannot be placed (memory ran out) is deleted after the
  // map's lock is released: its deletion takes the layer's own lock, which
  // is always taken before the map's.
  std::unique_ptr<T> unplaced;
  std::lock_guard<std::recursive_mutex> lock(mapMutex());
  auto attached = map.attached.find(handle);
  if (attached != map.attached.end()) return attached->second;
  auto temporary = map.temporary.find(handle);
  if (temporary != map.temporary.end()) return temporary->second.get();
  T* wrapper = make();
  if (!wrapper) return nullptr;
  unplaced.reset(wrapper);
  map.temporary.try_emplace(handle).first->second = std::move(unplaced);
  return wrapper;
}

template <class T>
void forget(HandleMap<T>& map, const void* handle) {
  auto it = map.temporary.find(handle);
  if (it == map.temporary.end()) return;
  std::unique_ptr<T> wrapper = std::move(it->second);
  map.temporary.erase(it);
  wrapper->Detach();  // the handle is gone already: the wrapper must not delete it
}

// A wrapper of the class for an object type.
CGdiObject* newWrapper(DWORD type) {
  switch (type) {
    case OBJ_PEN: return new CPen;
    case OBJ_BRUSH: return new CBrush;
    case OBJ_FONT: return new CFont;
    case OBJ_BITMAP: return new CBitmap;
    case OBJ_REGION: return new CRgn;
    default: return nullptr;
  }
}

}  // namespace

namespace qdnwin::gdi {

void forgetHandle(const void* handle) {
  std::lock_guard<std::recursive_mutex> lock(mapMutex());
  forget(objectMap(), handle);
  forget(dcMap(), handle);
}

}  // namespace qdnwin::gdi

// ---------------------------------------------------------------------------
// CGdiObject

CGdiObject::~CGdiObject() {
  DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
  if (!handle) return nullptr;
  // The type is read before the map is locked: the layer takes its own lock
  // first and then the map's when a handle is deleted.
  const DWORD type = ::GetObjectType(handle);
  return wrapperOf(objectMap(), handle, [&] {
    CGdiObject* wrapper = newWrapper(type);
    if (wrapper) wrapper->m_hObject = handle;
    return wrapper;
  });
}

QDNWIN_REFUSABLE BOOL CGdiObject::Attach(HGDIOBJ handle) {
  QDNWIN_CANNOT_FAIL("CGdiObject::Attach");
  if (!handle) return FALSE;
  m_hObject = handle;
  attach(objectMap(), handle, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ handle = m_hObject;
  detach(objectMap(), handle, this);
  m_hObject = nullptr;
  return handle;
}

QDNWIN_REFUSABLE BOOL CGdiObject::DeleteObject() {
  QDNWIN_CAN_FAIL("CGdiObject::DeleteObject", FALSE, 0);
  if (!m_hObject) return FALSE;
  return ::DeleteObject(Detach());
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCWSTR face, CDC* dc) {
  const int dpi = dc && dc->m_hDC ? dc->GetDeviceCaps(LOGPIXELSY) : ::GetDeviceCaps(nullptr, LOGPIXELSY);
  LOGFONTW log{};
  log.lfHeight = -::MulDiv(tenthsOfPoint, dpi > 0 ? dpi : qdnwin::gdi::screenLogPixels(), 720);
  log.lfWeight = FW_NORMAL;
  log.lfCharSet = DEFAULT_CHARSET;
  for (int i = 0; face && i < LF_FACESIZE - 1 && face[i]; ++i) log.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&log);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

// ---------------------------------------------------------------------------
// CDC

CDC::~CDC() {
  if (m_hDC) ::DeleteDC(Detach());
}

QDNWIN_REFUSABLE CDC* CDC::FromHandle(HDC handle) {
  QDNWIN_CANNOT_FAIL("CDC::FromHandle");
  return wrapperOf(dcMap(), handle, [&] {
    auto* wrapper = new CDC;
    wrapper->m_hDC = wrapper->m_hAttribDC = handle;
    return wrapper;
  });
}

BOOL CDC::Attach(HDC handle) {
  if (!handle) return FALSE;
  m_hDC = m_hAttribDC = handle;
  attach(dcMap(), handle, this);
  return TRUE;
}

HDC CDC::Detach() {
  HDC handle = m_hDC;
  detach(dcMap(), handle, static_cast<const CDC*>(this));
  m_hDC = m_hAttribDC = nullptr;
  return handle;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (!object || !m_hDC) return nullptr;
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int index) {
  HGDIOBJ stock = ::GetStockObject(index);
  if (!stock || !m_hDC) return nullptr;
  return CGdiObject::FromHandle(::SelectObject(m_hDC, stock));
}

// ---------------------------------------------------------------------------
// CMemDC

CMemDC::CMemDC(CDC& dc, const CRect& rect) : m_dcOriginal(dc), m_rect(rect) {
  if (m_rect.IsRectEmpty() || !m_dcMem.CreateCompatibleDC(&dc)) return;
  if (!m_bmp.CreateCompatibleBitmap(&dc, m_rect.Width(), m_rect.Height())) {
    m_dcMem.DeleteDC();
    return;
  }
  m_pOldBmp = m_dcMem.SelectObject(&m_bmp);
  m_dcMem.SetViewportOrg(-m_rect.left, -m_rect.top);
  m_bMemDC = TRUE;
}

CMemDC::~CMemDC() {
  if (!m_bMemDC) return;
  m_dcOriginal.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_dcMem, m_rect.left, m_rect.top,
                      SRCCOPY);
  m_dcMem.SelectObject(m_pOldBmp);
}
