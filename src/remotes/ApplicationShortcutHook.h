#pragma once

// The application's one shortcut hook: a handler that sees every key press of the
// program's windows before the windows' own shortcuts and the focused control do. The
// handler gets the press as a shortcut number (platform/hotkeys/Shortcut.h) and says
// whether it took the key; a key taken goes no further. There is one hook: setting it
// replaces the handler before; clearing names the owner, so that a remote switched off
// after another took the hook leaves the other's handler in place.
//
// Threads: the main thread (key events). Set and Clear may come from any thread; the
// handler is called outside the hook's lock, so it may take locks of its own.

#include <cstdint>
#include <functional>

namespace applicationshortcuts {

using THandler = std::function<bool(std::uint16_t iShortcut)>;

// Installs the hook's filter on the application at the first call.
void SetHandler(const void* iOwner, THandler iHandler);
void ClearHandler(const void* iOwner);

// What the filter does with a key press: the handler's answer, false without one. For
// tests and for programs without a window system.
bool Dispatch(std::uint16_t iShortcut);

} // namespace applicationshortcuts
