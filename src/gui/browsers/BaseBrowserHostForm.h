#pragma once

// TBaseBrowserHostForm: the side panel that holds the user's browsers as pages. It makes
// browsers from its Add menu (one entry per registered browser class, the hot directories of
// gui / HotDirs, the presets), keeps them in XML presets (root element "Browsers", one child
// per page, ActivePage), acts on the command words "BROWSER <keyword>" of the remote
// controller and forwards every insertion of a browser to its owner through OnInsert. It
// owns its browsers. A subclass shows the pages. Windows of other families see it as an
// IBrowserHostPanel (BrowserHostMaker.h makes one). Main thread only.

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/BrowserCommands.h"
#include "gui/framework/BrowserHostPanel.h"
#include "gui/framework/BrowserTypes.h"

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

class TBaseBrowserHostForm : public TBaseInstanceForm, public IBrowserHostPanel {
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

    Ref<ISXMLNode> SaveAsXML(const Ref<ISXMLDocument>& iDocument) override;
    // Unknown element names are skipped; an ActivePage outside the pages is ignored.
    void LoadFromXML(const Ref<ISXMLNode>& iXML) override;

    QWidget* Widget() override { return this; }
    int BrowserCount() const override { return GetCount(); }
    // As the hot-directory entry "+" iDirectory; false when no class can make it.
    bool AddDirectoryTreeBrowser(const QString& iDirectory) override;
    void SetInsertHandler(THostInsertEvent iHandler) override { OnInsert = std::move(iHandler); }
    void SaveToFile(const QString& iFilename);
    void LoadFromFile(const QString& iFilename);
    QString DefaultPresetFile() const;
    // The default preset when it exists, else a recycle-bin page for an empty host.
    void LoadDefaultPreset();

    virtual void ExecuteBrowserCommand(TBrowserCommand iCommand);
    virtual void UpdateBrowserCaption(int iIndex) = 0;
    // The text of a command word, "BROWSER <keyword>"; false when it is none.
    static bool ParseCommand(const QString& iText, TBrowserCommand& oCommand);

    QMenu* AddMenu() const { return fAddMenu; }
    QStringList HotDirectories() const { return fHotDirs; }
    // The menu caption of a hot-directory entry: without a leading "+", "&" doubled.
    static QString HotDirectoryCaption(const QString& iEntry);

    THostInsertEvent OnInsert;

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    // The area in which the subclass shows its pages.
    QWidget* MainPanel() const { return fMainPanel; }
    // Detaches the browser from the page list and deletes it.
    void RemoveBrowser(int iIndex);
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void BuildAddMenu();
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
