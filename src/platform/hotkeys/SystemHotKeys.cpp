/*
 * Grabs key combinations on the X root window and reports their presses from a thread of its own.
 * Activation connects once, resolves each entry to a keycode and modifier mask, grabs it and only
 * then starts the thread, which matches incoming presses against the entries. Deactivation ends
 * the thread before it touches the grabs. The entries and the handler have no lock: they may
 * change only while the thread is not running. An eventfd wakes the thread out of its wait.
 */
#include "platform/hotkeys/SystemHotKeys.h"

#include "platform/thread/GuardedThread.h"

#include "platform/hotkeys/Shortcut.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// The lock modifiers a grab is repeated for: Caps Lock and Num Lock (Mod2 on every
// common keyboard map).
constexpr std::uint16_t kLockVariants[]
    = { 0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2 };
constexpr std::uint16_t kLockMask = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;

// Translates the shortcut's modifier bits to X's, with Alt taken as Mod1: 0x4070 (Ctrl+F1) gives
// XCB_MOD_MASK_CONTROL.
std::uint16_t XModifiers(std::uint16_t iShortcut)
{
    std::uint16_t result = 0;
    if (iShortcut & shortcut::Shift)
        result |= XCB_MOD_MASK_SHIFT;
    if (iShortcut & shortcut::Ctrl)
        result |= XCB_MOD_MASK_CONTROL;
    if (iShortcut & shortcut::Alt)
        result |= XCB_MOD_MASK_1;
    return result;
}

} // namespace

struct TSystemHotKeys::TImpl {
    // Shortcut is set when the entry is added; the other fields are worked out anew by Grab at
    // each activation. An entry's index in Entries is the number the handler receives.
    struct TEntry {
        std::uint16_t Shortcut = 0;
        // 0 when the current keyboard map has no key for the shortcut.
        xcb_keycode_t KeyCode = 0;
        std::uint16_t Modifiers = 0;
        bool Registered = false;
    };

    QString Display;
    QString Error;
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Root = 0;
    std::vector<TEntry> Entries;
    // Says that activation was asked for, not that it succeeded: it stays true when the display
    // cannot be reached.
    bool Active = false;
    THandler Handler;
    int WakeFD = -1;
    std::thread Thread;
    std::atomic<bool> Stop { false };

    // The thread uses both the connection and the eventfd, so it has to be ended before either is
    // closed.
    ~TImpl()
    {
        Deactivate();
        if (Connection)
            xcb_disconnect(Connection);
        if (WakeFD >= 0)
            ::close(WakeFD);
    }

    bool Connect()
    {
        if (Connection)
            return true;
        const QByteArray name = Display.toLocal8Bit();
        int screenNumber = 0;
        xcb_connection_t* connection
            = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screenNumber);
        // xcb_connect returns a connection object even on failure, and that object must still be
        // released with xcb_disconnect. Connection stays null then, so the next activation tries
        // again.
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            Error = QStringLiteral("cannot open the X display \"%1\"")
                        .arg(name.isEmpty() ? QString::fromLocal8Bit(std::getenv("DISPLAY"))
                                            : Display);
            return false;
        }
        // Walks to the screen the display name selects; the root window that receives the grabs
        // belongs to that screen.
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        Connection = connection;
        Root = screens.data->root;
        WakeFD = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        return true;
    }

    // Registered becomes true only if the grab succeeds for each lock variant. The repeat check
    // compares keycodes and X modifiers with earlier entries, because the server lets one client
    // grab the same combination twice and would report no error.
    void Grab(xcb_key_symbols_t* iSymbols, std::size_t iIndex)
    {
        TEntry& entry = Entries[iIndex];
        const std::uint32_t keysym = shortcut::ToKeysym(shortcut::KeyCode(entry.Shortcut));
        // The list of keycodes is allocated by the library and ends with XCB_NO_SYMBOL. Only its
        // first keycode is used, and it is copied out before the list is freed.
        xcb_keycode_t* codes = keysym ? xcb_key_symbols_get_keycode(iSymbols, keysym) : nullptr;
        entry.KeyCode = codes && codes[0] != XCB_NO_SYMBOL ? codes[0] : 0;
        std::free(codes);
        entry.Modifiers = XModifiers(entry.Shortcut);
        if (entry.KeyCode == 0)
            return;
        // An earlier entry holds the combination already.
        for (std::size_t i = 0; i < iIndex; ++i)
            if (Entries[i].Registered && Entries[i].KeyCode == entry.KeyCode
                && Entries[i].Modifiers == entry.Modifiers)
                return;
        bool granted = true;
        for (std::uint16_t lock : kLockVariants) {
            // The checked request waits for the server's answer, which is how a refused grab shows
            // up here and not as an error event later.
            xcb_void_cookie_t cookie = xcb_grab_key_checked(Connection, 1, Root,
                entry.Modifiers | lock, entry.KeyCode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(Connection, cookie)) {
                std::free(error); // another program holds it
                granted = false;
            }
        }
        // Some variants may have been granted before one was refused. Releasing the whole set
        // leaves no half-held key; releasing a variant that was not granted has no effect.
        if (!granted) {
            Ungrab(entry);
            return;
        }
        entry.Registered = true;
    }

    void Ungrab(const TEntry& iEntry)
    {
        for (std::uint16_t lock : kLockVariants)
            xcb_ungrab_key(Connection, iEntry.KeyCode, Root, iEntry.Modifiers | lock);
    }

    // A second call while active does nothing. After a failed connection, Deactivate has to come
    // first before another attempt is made.
    void Activate()
    {
        if (Active)
            return;
        Active = true;
        if (!Connect())
            return;
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(Connection);
        for (std::size_t i = 0; i < Entries.size(); ++i)
            Grab(symbols, i);
        xcb_key_symbols_free(symbols);
        xcb_flush(Connection);
        // Must be reset before the thread starts, since the previous Deactivate left it true and
        // Wait would return at once.
        Stop = false;
        Thread = platformthread::StartGuardedThread("hot keys", [this] { Wait(); });
    }

    // Stop is set before the eventfd is written, so the woken thread sees it. The join comes
    // before the ungrabbing because the thread reads Entries without a lock. It also means that
    // the handler cannot call this: it would be waiting for its own thread.
    void Deactivate()
    {
        if (!Active)
            return;
        Active = false;
        if (Thread.joinable()) {
            Stop = true;
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(WakeFD, &one, sizeof one);
            Thread.join();
            // Takes the counter back to zero; otherwise the eventfd would stay readable and the
            // next thread's poll would never block.
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t m = ::read(WakeFD, &count, sizeof count);
        }
        if (!Connection)
            return;
        for (TEntry& entry : Entries)
            if (entry.Registered) {
                Ungrab(entry);
                entry.Registered = false;
            }
        xcb_flush(Connection);
    }

    // On the object's thread while active.
    void Wait()
    {
        pollfd fds[2]
            = { { xcb_get_file_descriptor(Connection), POLLIN, 0 }, { WakeFD, POLLIN, 0 } };
        while (!Stop.load()) {
            // Drains xcb's own queue before polling. Events read from the socket along with a
            // reply to an earlier request wait there, and the descriptor would not become readable
            // for them.
            while (xcb_generic_event_t* event = xcb_poll_for_event(Connection)) {
                // The top bit only marks events sent by another client; the type is in the lower
                // seven.
                if ((event->response_type & 0x7F) == XCB_KEY_PRESS)
                    Pressed(*reinterpret_cast<xcb_key_press_event_t*>(event));
                std::free(event);
            }
            // A broken connection yields no events, yet its descriptor may stay ready, so without
            // this test the loop could spin.
            if (xcb_connection_has_error(Connection))
                return; // the server went away
            if (Stop.load())
                return;
            ::poll(fds, 2, -1);
        }
    }

    void Pressed(const xcb_key_press_event_t& iEvent)
    {
        // Keeps just the modifiers an entry can have. Ctrl with Num Lock on arrives as 0x14 and is
        // compared as 0x04; mouse buttons and other modifiers held down are dropped as well.
        const std::uint16_t modifiers = iEvent.state & ~kLockMask
            & (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
        for (std::size_t i = 0; i < Entries.size(); ++i)
            if (Entries[i].Registered && Entries[i].KeyCode == iEvent.detail
                && Entries[i].Modifiers == modifiers) {
                if (Handler)
                    Handler(static_cast<int>(i));
                return;
            }
    }
};

TSystemHotKeys::TSystemHotKeys(const QString& iDisplay)
    : fImpl(std::make_unique<TImpl>())
{
    fImpl->Display = iDisplay;
}

// Defined here because the unique_ptr needs the complete TImpl to delete it.
TSystemHotKeys::~TSystemHotKeys() = default;

// Deactivates first, as the thread may be reading the entries. Numbering starts again at 0
// afterwards.
void TSystemHotKeys::Clear()
{
    fImpl->Deactivate();
    fImpl->Entries.clear();
}

// Only stores the entry; the key is grabbed at the next activation. The push can move the vector's
// storage, which a running thread would still be reading.
int TSystemHotKeys::AddShortcut(std::uint16_t iShortcut)
{
    TImpl::TEntry entry;
    entry.Shortcut = iShortcut;
    fImpl->Entries.push_back(entry);
    return static_cast<int>(fImpl->Entries.size()) - 1;
}

int TSystemHotKeys::Count() const
{
    return static_cast<int>(fImpl->Entries.size());
}

void TSystemHotKeys::SetActive(bool iValue)
{
    if (iValue)
        fImpl->Activate();
    else
        fImpl->Deactivate();
}

bool TSystemHotKeys::Active() const
{
    return fImpl->Active;
}

bool TSystemHotKeys::Registered(int iIdentifier) const
{
    return iIdentifier >= 0 && iIdentifier < Count()
        && fImpl->Entries[static_cast<std::size_t>(iIdentifier)].Registered;
}

QString TSystemHotKeys::DisplayError() const
{
    return fImpl->Error;
}

void TSystemHotKeys::SetOnHotKey(THandler iHandler)
{
    fImpl->Handler = std::move(iHandler);
}
