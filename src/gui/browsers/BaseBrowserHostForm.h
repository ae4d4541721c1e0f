#pragma once

// TBaseBrowserHostForm: the side panel that holds the user's browsers as pages. It makes
// browsers from its Add menu (one entry per registered browser class, the hot directories of
// gui / HotDirs, the presets), keeps them in XML presets (root element "Browsers", one child
// per page, ActivePage), acts on the command words "BROWSER <keyword>" of the remote
// controller and forwards every insertion of a browser to its owner through OnInsert. It
// owns its browsers. A subclass shows the pages. The skin (sections BrowserToolbar, then
// Browser) sets the toolbar's buttons and captions when the host is made. Main thread only.

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/BrowserCommands.h"
#include "gui/framework/BrowserHostIntf.h"
#include "gui/framework/BrowserTypes.h"

#include <QIcon>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class IBrowserClass;
class IObservable;
class IPlaylist;
class ISXMLDocument;
class ISXMLNode;
class QMenu;
class QToolBar;
class QVBoxLayout;
class TBaseBrowserForm;

using THostInsertEvent = std::function<void(
    QObject* iSender, const Ref<IPlaylist>& iItems, TInsertPosition iPosition)>;

class TBaseBrowserHostForm : public TBaseInstanceForm, public IBrowserHostWindow {
    Q_OBJECT
public:
    TBaseBrowserHostForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TBaseBrowserHostForm() override;

    TBrowserOptions Options() const { return fOptions; }
    int GetCount() const { return static_cast<int>(fBrowsers.size()); }
    TBaseBrowserForm* GetBrowser(int iIndex) const;
    // The active page, -1 when none.
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int iValue) = 0;
    // Takes the browser over and shows it as the new active page; null adds nothing.
    virtual void AddBrowser(TBaseBrowserForm* iForm);
    virtual void DeleteBrowser(int iIndex);
    void Clear();
    // Adds the recycle-bin page unless one exists.
    void AddRecycleBinBrowser();
    // Creates a browser of the class as the Add menu does; false when none was made.
    bool AddInteractive(const Ref<IBrowserClass>& iClass);
    // Opens the hot-directory entry ("+" first: as a folder tree); raises "No directory
    // browser class found." when no class can make it.
    void AddHotDirectory(const QString& iEntry);

    Ref<ISXMLNode> SaveAsXML(const Ref<ISXMLDocument>& iDocument);
    // Unknown element names are skipped; an ActivePage outside the pages is ignored.
    void LoadFromXML(const Ref<ISXMLNode>& iXML);
    void SaveToFile(const QString& iFilename);
    void LoadFromFile(const QString& iFilename);
    QString DefaultPresetFile() const;
    // The default preset when it exists, else a recycle-bin page for an empty host.
    void LoadDefaultPreset();

    virtual void ExecuteBrowserCommand(TBrowserCommand iCommand);
    virtual void UpdateBrowserCaption(int iIndex) = 0;
    // Shows a page's image again (in the icons of the current mode).
    virtual void UpdateBrowserImage(int iIndex) = 0;
    // The text of a command word, "BROWSER <keyword>"; false when it is none.
    static bool ParseCommand(const QString& iText, TBrowserCommand& oCommand);

    QMenu* AddMenu() const { return fAddMenu; }
    QStringList HotDirectories() const { return fHotDirs; }
    // The menu caption of a hot-directory entry: without a leading "+", "&" doubled.
    static QString HotDirectoryCaption(const QString& iEntry);

    THostInsertEvent OnInsert;

    // IBrowserHostWindow
    void SetOnBrowserInsert(TInsert iInsert) override;
    void LoadDefaultBrowserPreset() override { LoadDefaultPreset(); }
    bool HasOwnWindow() const override { return fOptions.Contains(boSeparateWindow); }
    bool WantsFullHeight() const override { return fOptions.Contains(boFullHeight); }
    bool HasToolbarButton() const override { return fOptions.Contains(boToolbarButton); }
    bool VisibleAtStartup() const override { return fOptions.Contains(boVisibleAtStartup); }
    int BrowserCount() const override { return GetCount(); }
    Ref<ISXMLNode> SaveBrowsersAsXML(const Ref<ISXMLDocument>& iDocument) override;
    void LoadBrowsersFromXML(const Ref<ISXMLNode>& iXML) override;
    // As the hot-directory entry "+" iDirectory.
    bool AddDirectoryTreeBrowser(const QString& iDirectory) override;

    QToolBar* Toolbar() const { return fToolbar; }
    // The image of a page from the icon set ("browser\recyclebin" ...).
    static QIcon PageIcon(TBrowserImage iImage);
    // The host the browser options choose: tabs with OldStyle, else the pane stack.
    static TBaseBrowserHostForm* Create(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    // The window class the family files with the class factory (kBrowserHostFormClass).
    static const TFormClass& Class();

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void DoLoadSkin() override;
    // The area in which the subclass shows its pages.
    QWidget* MainPanel() const { return fMainPanel; }
    // Detaches the browser from the page list and deletes it.
    void RemoveBrowser(int iIndex);
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void BuildAddMenu();
    void ReadToolbarSkin();
    void Forward(const Ref<IPlaylist>& iItems, TInsertPosition iPosition);
    void RenameActive();

    TBrowserOptions fOptions;
    std::vector<std::unique_ptr<TBaseBrowserForm>> fBrowsers;
    QList<Ref<IBrowserClass>> fBrowserClasses;
    QStringList fHotDirs;
    Ref<IObservable> fRemoteController;
    QToolBar* fToolbar = nullptr;
    QMenu* fAddMenu = nullptr;
    QWidget* fMainPanel = nullptr;
};
