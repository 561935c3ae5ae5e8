// One-shot timers on a hidden window, and thread, keyboard and Windows
// version helpers.
//
// The plug-in has no message loop of its own. Work to be done later on the
// host's user-interface thread is handed to scheduleCallback, which gives it
// a one-shot Windows timer on one hidden message-only window per process;
// when the host's message loop dispatches the timer, the callback runs once
// on that thread and is deleted. Worker threads may schedule and cancel too.
#pragma once

#include <windows.h>

#include <cstdint>

#include "qdnutilsContainers.h"

namespace qdn {
namespace plat {

// The hidden window: null until createTimerWindow succeeds and again after
// destroyTimerWindow. Code on the user-interface thread also takes a
// device context from it to measure text, and skips that while it is null.
extern HWND timerWindow;

// Creates the hidden message-only window unless it exists, for the calling
// thread (the user-interface thread). On failure the handle stays null and
// scheduling answers 0, but that thread's next scheduling makes the window
// again first (Windows may refuse a window for a while: no handles or
// desktop heap left).
void createTimerWindow();

// Ends the timer service at shutdown, before the plug-in's code may be
// unloaded: kills the Windows timer of every pending and cancelled
// callback, deletes the pending callbacks without running them, destroys
// the window and unregisters its class. The handle is null afterwards, so
// scheduling answers 0 until createTimerWindow runs again. The library's
// unloading does the same (without deleting the callbacks) when this was
// not called.
void destroyTimerWindow();

// Whether work can be handed to the user-interface thread now: the hidden
// window exists, made again first when the calling thread asked for it and
// Windows refused it before. When it answers false, GetLastError tells
// Windows' reason if this call tried.
bool timerWindowReady();

// Runs `callback` once on the user-interface thread after `delay` seconds
// (its absolute value; 1 ms when it is within 1e-6 of 0). Takes ownership
// in every case. Answers the timer id (the first is 1; ids are never
// reused), or 0, with the callback deleted, when it is null, when there is
// no window (a window that could not be made is made again first when the
// thread that asked for it schedules) or when the timer cannot be set. Safe
// from any thread.
uint64_t scheduleCallback(qdn::utils::Callback* callback, double delay);

// Deletes a pending callback without running it. True for a pending id and
// for one already cancelled; false for 0, for ids never issued, and for ids
// whose callback has run or is running. Safe from any thread.
bool cancelScheduledCallback(uint64_t id);

// The timer procedure given to SetTimer: runs and deletes the callback of
// `id` once; ignores ids that were cancelled. A failure of the callback ends
// here and is told (qdnplatFailures.h).
void CALLBACK onTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

// The hidden window's procedure: 0 for a null window, DefWindowProcW for
// everything else.
LRESULT CALLBACK timerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The user-interface thread: the earliest-created thread of the process.
// False when the threads cannot be listed, or when one of them (which may be
// the earliest) cannot be read; a thread that ended meanwhile is passed over.
bool mainThreadId(DWORD& threadId);

// Modifier keys held now or pressed since the last query: 1 Shift, 2 Alt,
// 4 Ctrl.
int32_t modifierKeys();

// Whether the running Windows is at least this version.
bool isWindowsVersionOrGreater(WORD major, WORD minor, WORD servicePackMajor);

// The running Windows as a code: 100000 (10.0), 60300 (6.3), 60200 (6.2),
// 60101 (6.1 SP1), 60100 (6.1), 60002 (6.0 SP2), 60001 (6.0 SP1), else 60000.
int32_t osVersion();

}  // namespace plat
}  // namespace qdn
