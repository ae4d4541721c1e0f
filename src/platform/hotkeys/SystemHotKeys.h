#pragma once

// TSystemHotKeys: hot keys that fire whichever program has the keyboard focus, as passive
// key grabs on the X server's root window. Keys are added as shortcuts (platform/hotkeys/
// Shortcut.h) and numbered from 0 in the order added; SetActive(true) grabs every added key
// (with and without Caps Lock and Num Lock, so that the lock keys do not matter) and
// SetActive(false) lets go of those it grabbed. A key another program holds, one the
// encoding has no X11 key for, and a repeat of an earlier entry's combination are not
// grabbed: Registered says so, and the entry never fires. Without an X display nothing is
// grabbed.
//
// The connection to the X server is made at the first activation and kept until the
// object goes. A thread of the object waits for the key presses while it is active and
// calls the handler with the entry's number on that thread.
//
// Threads: one owner thread calls everything but the handler; the handler runs on the
// object's thread, which SetActive(false) and the destructor end and wait for.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TSystemHotKeys {
public:
    using THandler = std::function<void(int iIdentifier)>;

    // iDisplay: the X display to use; empty for $DISPLAY.
    explicit TSystemHotKeys(const QString& iDisplay = QString());
    ~TSystemHotKeys();
    TSystemHotKeys(const TSystemHotKeys&) = delete;
    TSystemHotKeys& operator=(const TSystemHotKeys&) = delete;

    // Lets go of every key and forgets them.
    void Clear();
    // The new entry's number; while inactive.
    int AddShortcut(std::uint16_t iShortcut);
    int Count() const;

    void SetActive(bool iValue);
    bool Active() const;
    // Whether entry iIdentifier holds its key (while active).
    bool Registered(int iIdentifier) const;
    // Why the display could not be reached, when it could not.
    QString DisplayError() const;

    // Set while inactive.
    void SetOnHotKey(THandler iHandler);

private:
    struct TImpl;
    std::unique_ptr<TImpl> fImpl;
};
