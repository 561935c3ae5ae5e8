// The MFC HTML view: a child window holding a browser whose document is an
// HTML page. Here the page is the layer's own: navigation completes through
// the view's message queue (OnDocumentComplete), the document's body takes
// inner HTML, and drawing the document (IViewObject) renders what such a
// page shows: the background colour of its body and the SVG image it
// holds, in the box of the element around it (librsvg draws the image).
#pragma once

#include "afxwin.h"
#include "exdisp.h"
#include "mshtml.h"
#include "oleidl.h"

class WINAPI_EXPORT CHtmlView : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  CHtmlView();
  ~CHtmlView() override;

  // Creates the view's window (its browser exists with the object).
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              CCreateContext* context = nullptr) override;
  // Starts loading the address: "about:blank" (or any other address, which
  // gives an empty page as no network is reached); OnNavigateComplete2 and
  // OnDocumentComplete follow when the view's thread takes its messages.
  void Navigate2(LPCWSTR url, DWORD flags = 0, LPCWSTR targetFrame = nullptr, LPCWSTR headers = nullptr,
                 LPVOID postData = nullptr, DWORD postDataLength = 0);
  virtual void OnNavigateComplete2(LPCWSTR url);
  virtual void OnDocumentComplete(LPCWSTR url);
  // The loaded document, AddRef'd for the caller; null before the first
  // navigation completes.
  LPDISPATCH GetHtmlDocument() const;
  CStringW GetLocationURL() const;
  void SetSilent(BOOL silent);
  BOOL GetSilent() const;

  IWebBrowser2* m_pBrowserApp = nullptr;

 protected:
  afx_msg LRESULT OnNavigated(WPARAM, LPARAM);
  afx_msg void OnDestroy();

 private:
  struct Browser;
  Browser* m_browser = nullptr;
};
