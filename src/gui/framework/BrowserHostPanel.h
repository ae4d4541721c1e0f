#pragma once

// The browser host as windows of other families use it: a panel of side-panel browsers,
// kept as the XML form of a preset, that hands the items a browser inserts (double click,
// Enter, a BROWSER INSERT command) to its owner. The browser family installs the maker;
// until it does, none is made. Main thread only.

#include "gui/framework/BrowserTypes.h"

#include "core/Interface.h"

#include <functional>

class IInstanceData;
class IPlaylist;
class ISXMLDocument;
class ISXMLNode;
class QObject;
class QWidget;

using THostInsertEvent = std::function<void(
    QObject* iSender, const Ref<IPlaylist>& iItems, TInsertPosition iPosition)>;

class IBrowserHostPanel {
public:
    virtual ~IBrowserHostPanel() = default;

    // The panel's widget, owned by the parent it was made with.
    virtual QWidget* Widget() = 0;
    virtual int BrowserCount() const = 0;
    // Adds a folder tree on the folder, made by the first class the factory files under
    // the folder-tree kind; false when there is none.
    virtual bool AddDirectoryTreeBrowser(const QString& iDirectory) = 0;
    virtual Ref<ISXMLNode> SaveAsXML(const Ref<ISXMLDocument>& iDocument) = 0;
    // Unknown browsers are skipped.
    virtual void LoadFromXML(const Ref<ISXMLNode>& iXML) = 0;
    virtual void SetInsertHandler(THostInsertEvent iHandler) = 0;
};

// iOldStyle: the tabbed host.
using TBrowserHostMaker = std::function<IBrowserHostPanel*(
    QWidget* iParent, const Ref<IInstanceData>& iInstance, bool iOldStyle)>;

// An empty maker removes the installed one.
void SetBrowserHostMaker(TBrowserHostMaker iMaker);
// A new host as a child of iParent (never a window of its own); null when no maker is
// installed.
IBrowserHostPanel* CreateBrowserHostPanel(
    QWidget* iParent, const Ref<IInstanceData>& iInstance, bool iOldStyle);
