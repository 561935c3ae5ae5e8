// The answer of a COM method of the layer whose work throws: no exception
// leaves a COM method (its caller is another component, which knows only
// result codes). Memory running out is E_OUTOFMEMORY, as the system's own
// objects answer; anything else E_UNEXPECTED.
#pragma once

#include <unknwn.h>
#include <windows.h>

#include <new>

namespace qdnwin {

template <class Work>
HRESULT comAnswer(Work&& work) noexcept {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

}  // namespace qdnwin
