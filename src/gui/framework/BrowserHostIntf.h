#pragma once

// IBrowserHostWindow: what a window that holds a browser host needs of it, without knowing
// the browser family. The family files its host's window class with the class factory
// under kBrowserHostFormClass (an IInstanceFormAdapter); the window made is a
// TBaseInstanceForm that implements this; CreateBrowserHostForm makes one. Main thread
// only.

#include "gui/framework/BrowserTypes.h"

#include "core/Interface.h"

#include <QString>

#include <functional>

class IInstanceData;
class IPlaylist;
class ISXMLDocument;
class ISXMLNode;
class QWidget;
class TBaseInstanceForm;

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

    // The pages, and their XML form as a preset keeps it (unknown browsers are skipped
    // when loading).
    virtual int BrowserCount() const = 0;
    virtual Ref<ISXMLNode> SaveBrowsersAsXML(const Ref<ISXMLDocument>& iDocument) = 0;
    virtual void LoadBrowsersFromXML(const Ref<ISXMLNode>& iXML) = 0;
    // Adds a folder tree on the folder, made by the first class the factory files under
    // the folder-tree kind; false when none can be made.
    virtual bool AddDirectoryTreeBrowser(const QString& iDirectory) = 0;
};

// The host window of the factory's class kBrowserHostFormClass, made with the owner (a
// window of its own until the caller docks it); null when the factory has none.
TBaseInstanceForm* CreateBrowserHostForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
// The host a form made by CreateBrowserHostForm is; null for none.
IBrowserHostWindow* AsBrowserHost(QWidget* iForm);
