// The MFC OLE drag-and-drop classes: the data source that carries a drag's
// data in global memory blocks, the drop source that decides when a drag
// ends, the drop target registered for a window, and the data object a
// target reads. A drag runs a loop on the calling thread that takes the
// mouse and keyboard input until the button is released or Escape pressed.
#pragma once

#include <map>

#include "afxwin.h"

typedef WORD CLIPFORMAT;
typedef DWORD DROPEFFECT;
typedef LONG SCODE;

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4
#define DROPEFFECT_SCROLL 0x80000000

#define DRAGDROP_S_DROP ((SCODE)0x00040100L)
#define DRAGDROP_S_CANCEL ((SCODE)0x00040101L)
#define DRAGDROP_S_USEDEFAULTCURSORS ((SCODE)0x00040102L)

#define TYMED_HGLOBAL 1
#define DVASPECT_CONTENT 1
typedef struct tagFORMATETC {
  CLIPFORMAT cfFormat;
  void* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
} FORMATETC, *LPFORMATETC;

// OLE needs nothing started here; TRUE.
WINAPI_EXPORT BOOL AfxOleInit();

class COleDataSource;
class COleDropSource;

// The data a drop target is offered: a view of a data source.
class WINAPI_EXPORT COleDataObject {
 public:
  COleDataObject() = default;
  explicit COleDataObject(const COleDataSource* source) : m_source(source) {}

  void Attach(const COleDataSource* source) { m_source = source; }
  BOOL IsDataAvailable(CLIPFORMAT format, LPFORMATETC etc = nullptr) const;
  // A copy of the data as a new movable block that the caller frees; null
  // when the data has no such format.
  HGLOBAL GetGlobalData(CLIPFORMAT format, LPFORMATETC etc = nullptr) const;

 private:
  const COleDataSource* m_source = nullptr;
};

class WINAPI_EXPORT COleDataSource : public CCmdTarget {
 public:
  COleDataSource() = default;
  // Frees the blocks it holds.
  ~COleDataSource() override;
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;

  // Keeps the block as the data of the format; the source then owns it (a
  // block given before for the format is freed).
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC etc = nullptr);
  void Empty();
  // Runs the drag until the drop source ends it: over each window with a
  // registered drop target the target is asked for the effect, and on the
  // release the target under the pointer gets the drop. Answers the effect
  // of the drop, DROPEFFECT_NONE for a cancelled or refused drag. The start
  // rectangle is not used: the drag starts at once.
  DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                        LPCRECT startRect = nullptr, COleDropSource* dropSource = nullptr);

  HGLOBAL cachedBlock(CLIPFORMAT format) const;

 private:
  std::map<CLIPFORMAT, HGLOBAL> m_blocks;
};

class WINAPI_EXPORT COleDropSource : public CCmdTarget {
 public:
  // Escape cancels; releasing the mouse buttons drops; otherwise on.
  virtual SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState);
  virtual SCODE GiveFeedback(DROPEFFECT effect);
  virtual BOOL OnBeginDrag(CWnd* window);
};

class WINAPI_EXPORT COleDropTarget : public CCmdTarget {
 public:
  COleDropTarget() = default;
  // Revoked from its window.
  ~COleDropTarget() override;

  // Makes the target the drop target of the window; FALSE for no window or
  // a window that has one already. The target goes with the window.
  virtual BOOL Register(CWnd* window);
  virtual void Revoke();
  // The effect the target takes a drag over `window` with (points in its
  // client coordinates); the defaults refuse.
  virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
  virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point);
  virtual void OnDragLeave(CWnd* window);

  HWND m_hWnd = nullptr;
};
