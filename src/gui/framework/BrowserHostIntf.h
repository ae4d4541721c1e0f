#pragma once

// IBrowserHostWindow: what a window that holds a browser host needs of it, without knowing
// the browser family. The family files its host's window class with the class factory
// under kBrowserHostFormClass (an IInstanceFormAdapter); the window made is a
// TBaseInstanceForm that implements this. Main thread only.

#include "gui/framework/BrowserTypes.h"

#include "core/Interface.h"

#include <QString>

#include <functional>

class IPlaylist;

inline const QString kBrowserHostFormClass = QStringLiteral("TBrowserHostForm");

class IBrowserHostWindow {
public:
    // Items a browser hands over (the list is the receiver's) and where they go.
    using TInsert = std::function<void(const Ref<IPlaylist>& iItems, TInsertPosition iPosition)>;

    virtual ~IBrowserHostWindow() = default;
    virtual void SetOnBrowserInsert(TInsert iInsert) = 0;
    // The default preset, or a recycle-bin page for a host with no page; raises when the
    // preset cannot be read.
    virtual void LoadDefaultBrowserPreset() = 0;
    // The host is a window of its own rather than docked.
    virtual bool HasOwnWindow() const = 0;
    // The host wants the whole height of its owner's side (not above the player row).
    virtual bool WantsFullHeight() const = 0;
    // A toolbar button shows and hides the host.
    virtual bool HasToolbarButton() const = 0;
    virtual bool VisibleAtStartup() const = 0;
};
