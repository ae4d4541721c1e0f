/*
 * Runs a panel of browser pages: creates and owns them, saves and restores them as XML, and routes
 * commands and insertions. The Add menu, the hot directories and the presets all end in
 * AddBrowser, which takes ownership and wires the page's OnInsert to Forward, which in turn calls
 * the owner's OnInsert. Toolbar and remote commands act on the page that GetIndex names. The forms
 * are held here while subclasses supply the index and the display, so both sides must change
 * together through the virtual AddBrowser and DeleteBrowser.
 */
#include "gui/browsers/BaseBrowserHostForm.h"

#include "gui/framework/MenuText.h"

#include "gui/browsers/BaseBrowserForm.h"
#include "gui/browsers/BrowserIntf.h"
#include "gui/browsers/NewBrowserHostForm.h"
#include "gui/browsers/OldBrowserHostForm.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "app/RemoteControllerIntf.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The preset file through the program's file dialog; empty when cancelled.
QString AskForPreset(bool iSave)
{
    TFileDialogRequest request;
    request.Save = iSave;
    request.Title = iSave ? _("Save Preset...") : _("Load Preset...");
    request.Filter = QStringLiteral("Browser Preset (*.qvb)|*.qvb|All Files|*.*");
    request.DefaultSuffix = QStringLiteral("qvb");
    const TFileDialogResult result = RunFileDialog(request);
    return result.Accepted && !result.Files.isEmpty() ? result.Files.first() : QString();
}

Ref<IBrowserClass> FirstClassOf(const Ref<IInstanceData>& iInstance, const TGUID& iKind)
{
    // The first class in factory order that supports IBrowserClass wins, so the order of
    // registration decides between several classes of one kind.
    for (const Ref<IFactoryClass>& c : iInstance->GetFactory()->GetClasses(iKind))
        if (Ref<IBrowserClass> browser = Supports<IBrowserClass>(c))
            return browser;
    return {};
}

} // namespace

TBaseBrowserHostForm::TBaseBrowserHostForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
    , fOptions(TBaseBrowserForm::ReadOptions(iInstance))
{
    setObjectName(QStringLiteral("BrowserHost"));
    setWindowTitle(_("Browser"));
    // Without boSeparateWindow the flags stay untouched and the host remains an ordinary child of
    // its owner. Qt::Tool keeps the window above its parent, which Qt::Window does not.
    if (fOptions.Contains(boSeparateWindow))
        setWindowFlags(fOptions.Contains(boAlwaysOnTop) ? Qt::Tool : Qt::Window);

    // This list feeds the Add menu and is also what LoadFromXML matches element names against, so
    // a class missing here cannot be restored from a preset.
    for (const Ref<IFactoryClass>& c : iInstance->GetFactory()->GetClasses(IBrowser::IID))
        if (Ref<IBrowserClass> browser = Supports<IBrowserClass>(c))
            fBrowserClasses.append(browser);
    if (Ref<IConfiguration> config = iInstance->GetConfig())
        for (int i = 0;; ++i) {
            // Entries are read as Item0, Item1 and so on up to the first empty one. With Item0,
            // Item1 and Item3 set, Item3 is not reached.
            const QString entry = config->ReadString(QStringLiteral("gui"),
                QStringLiteral("HotDirs"), QStringLiteral("Item%1").arg(i), {});
            if (entry.isEmpty())
                break;
            fHotDirs.append(entry);
        }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fToolbar = new QToolBar(this);
    fToolbar->setObjectName(QStringLiteral("tbMain"));
    fToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fAddMenu = new QMenu(this);
    fAddMenu->setObjectName(QStringLiteral("mnuAdd"));
    // Needs fAddMenu, fBrowserClasses and fHotDirs to be filled already, because the menu is built
    // once from their contents.
    BuildAddMenu();
    QAction* refresh = fToolbar->addAction(_("Refresh"));
    refresh->setObjectName(QStringLiteral("tbRefresh"));
    connect(refresh, &QAction::triggered, this, [this] { ExecuteBrowserCommand(bcReload); });
    QAction* add = fToolbar->addAction(_("Add"));
    add->setObjectName(QStringLiteral("tbAdd"));
    add->setMenu(fAddMenu);
    // The Add action has no handler of its own, so a click on the button itself has to open the
    // menu.
    if (auto* button = qobject_cast<QToolButton*>(fToolbar->widgetForAction(add)))
        button->setPopupMode(QToolButton::InstantPopup);
    QAction* close = fToolbar->addAction(_("Close"));
    close->setObjectName(QStringLiteral("tbClose"));
    connect(close, &QAction::triggered, this, [this] {
        // The index is asked for at the click, not when the button is made, so the page that is
        // active then is closed; with no page nothing happens.
        if (GetIndex() >= 0)
            DeleteBrowser(GetIndex());
    });
    // Added to the host widget and not to the toolbar, so it takes no toolbar button and
    // ReadToolbarSkin does not touch it.
    QAction* rename = new QAction(_("Rename"), this);
    rename->setObjectName(QStringLiteral("miRename"));
    connect(rename, &QAction::triggered, this, &TBaseBrowserHostForm::RenameActive);
    addAction(rename);
    layout->addWidget(fToolbar);
    // Must follow the creation of the toolbar actions, since it finds them by their object names.
    ReadToolbarSkin();
    fMainPanel = new QWidget(this);
    fMainPanel->setObjectName(QStringLiteral("pnlMain"));
    layout->addWidget(fMainPanel, 1);

    if (Ref<IRemoteController> remotes = iInstance->GetRemoteController())
        fRemoteController = Supports<IObservable>(remotes);
    MessageQueue()->BeginObserve(fRemoteController);
}

TBaseBrowserHostForm::~TBaseBrowserHostForm()
{
    // Observation ends before the pages go, so that no remote command is delivered to a host that
    // is being taken down. The pages are then deleted here, ahead of the QWidget destructor that
    // deletes remaining child widgets; a deleted child leaves its parent's list, so none is
    // deleted twice.
    MessageQueue()->EndObserve(fRemoteController);
    fBrowsers.clear();
}

const TFormClass& TBaseBrowserHostForm::Class()
{
    // Filled once, on the first call, and shared afterwards. Its Create goes through the static
    // Create below, so the choice between the two host styles is made anew for each window.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = kBrowserHostFormClass;
        c.Description = QStringLiteral("Browser");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return static_cast<TBaseInstanceForm*>(Create(iOwner, iInstance));
        };
        return c;
    }();
    return sClass;
}

TBaseBrowserHostForm* TBaseBrowserHostForm::Create(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    // The options are read before a host exists, because they decide which subclass to build; the
    // host's constructor then reads them again for itself.
    if (TBaseBrowserForm::ReadOptions(iInstance).Contains(boOldStyle))
        return new TOldBrowserHostForm(iOwner, iInstance);
    return new TNewBrowserHostForm(iOwner, iInstance);
}

QIcon TBaseBrowserHostForm::PageIcon(TBrowserImage iImage)
{
    const QString name = BrowserImageName(iImage);
    return name.isEmpty() ? QIcon()
                          : TSVGCache::Program().GetIcon(QStringLiteral("browser\\") + name);
}

void TBaseBrowserHostForm::SetOnBrowserInsert(TInsert iInsert)
{
    // An empty iInsert has to clear OnInsert. Wrapped in the lambda below it would make OnInsert
    // look set, and Forward would then call an empty function.
    if (!iInsert) {
        OnInsert = nullptr;
        return;
    }
    OnInsert = [insert = std::move(iInsert)](QObject*, const Ref<IPlaylist>& iItems,
                   TInsertPosition iPosition) { insert(iItems, iPosition); };
}

void TBaseBrowserHostForm::DoLoadSkin()
{
    TBaseInstanceForm::DoLoadSkin();
    // The icons of the current mode (the cache hands out new ones after a switch).
    const std::pair<const char*, const char*> icons[] = { { "tbRefresh", "icons8\\reset" },
        { "tbAdd", "icons8\\plus" }, { "tbClose", "icons8\\close-window" } };
    // The actions are looked up by object name, so these names must match the ones given in the
    // constructor; an action that is not found is skipped.
    for (const auto& [action, icon] : icons)
        if (auto* a = fToolbar->findChild<QAction*>(QLatin1String(action)))
            a->setIcon(TSVGCache::Program().GetIcon(QLatin1String(icon)));
    for (int i = 0; i < GetCount(); ++i)
        UpdateBrowserImage(i);
}

void TBaseBrowserHostForm::ReadToolbarSkin()
{
    const Ref<ISkinManager> skin = SkinManager();
    if (!skin)
        return;
    // Visible is read from BrowserToolbar alone, while the other settings may also come from the
    // Browser section. A Visible entry in Browser therefore does not hide the toolbar.
    const Ref<IConfigValues> toolbar = skin->GetSectionValues(QStringLiteral("BrowserToolbar"));
    const Ref<IConfigValues> values
        = skin->GetSectionValuesEx({ QStringLiteral("BrowserToolbar"), QStringLiteral("Browser") });
    if (toolbar)
        fToolbar->setVisible(toolbar->ReadOnOff(QStringLiteral("Visible"), true));
    if (!values)
        return;
    const bool captions = values->ReadOnOff(QStringLiteral("Captions"), true);
    const bool list = values->ReadOnOff(QStringLiteral("List"), false);
    // Captions off gives icons alone, whatever List says. With captions on, List puts the text
    // beside the icon, otherwise it goes under it. The defaults (captions on, list off) thus give
    // text under the icon, while a skin with neither section keeps the constructor's text beside
    // it.
    fToolbar->setToolButtonStyle(!captions ? Qt::ToolButtonIconOnly
            : list                         ? Qt::ToolButtonTextBesideIcon
                                           : Qt::ToolButtonTextUnderIcon);
    // One word serves both names: "Add" finds the action tbAdd and reads the key ShowAdd. A
    // missing key leaves the button visible.
    for (const char* name : { "Add", "Refresh", "Close" })
        if (auto* action = findChild<QAction*>(QStringLiteral("tb") + QLatin1String(name)))
            action->setVisible(
                values->ReadOnOff(QStringLiteral("Show") + QLatin1String(name), true));
}

void TBaseBrowserHostForm::BuildAddMenu()
{
    for (const Ref<IBrowserClass>& c : fBrowserClasses) {
        // A class with this ID only marks a place in the class order where the menu gets a
        // separator.
        if (c->GetClassID() == QLatin1String("DummyObject")) {
            fAddMenu->addSeparator();
            continue;
        }
        QAction* entry = fAddMenu->addAction(_(c->GetClassDescription()));
        // The class is captured by value, so the reference keeps it alive as long as the menu
        // entry can be triggered.
        connect(entry, &QAction::triggered, this, [this, c] { AddInteractive(c); });
    }
    fAddMenu->addSeparator();
    for (const QString& dir : fHotDirs) {
        QAction* entry = fAddMenu->addAction(HotDirectoryCaption(dir));
        connect(entry, &QAction::triggered, this, [this, dir] { AddHotDirectory(dir); });
    }
    fAddMenu->addSeparator();
    connect(fAddMenu->addAction(_("Load Preset...")), &QAction::triggered, this, [this] {
        const QString file = AskForPreset(false);
        if (!file.isEmpty())
            LoadFromFile(file);
    });
    connect(fAddMenu->addAction(_("Save Preset...")), &QAction::triggered, this, [this] {
        const QString file = AskForPreset(true);
        if (!file.isEmpty())
            SaveToFile(file);
    });
    fAddMenu->addSeparator();
    connect(fAddMenu->addAction(_("Load Default Preset")), &QAction::triggered, this,
        [this] { LoadDefaultPreset(); });
    connect(fAddMenu->addAction(_("Save Default Preset")), &QAction::triggered, this, [this] {
        if (ConfirmYesNo(_("Save current browsers as default preset?"), true))
            SaveToFile(DefaultPresetFile());
    });
}

QString TBaseBrowserHostForm::HotDirectoryCaption(const QString& iEntry)
{
    // The entry "+D:\R&B" becomes "D:\R&&B", which a menu draws with a single ampersand instead of
    // taking it as a shortcut mark.
    return MenuText(iEntry.startsWith(u'+') ? iEntry.mid(1) : iEntry);
}

TBaseBrowserForm* TBaseBrowserHostForm::GetBrowser(int iIndex) const
{
    // An index of -1 also yields null, so callers can pass GetIndex() without checking for an
    // empty host.
    if (iIndex < 0 || iIndex >= GetCount())
        return nullptr;
    return fBrowsers[static_cast<std::size_t>(iIndex)].get();
}

void TBaseBrowserHostForm::AddBrowser(TBaseBrowserForm* iForm)
{
    // Creators return null when the user cancels, and callers pass that on unchecked.
    if (!iForm)
        return;
    iForm->OnInsert = [this](TBaseBrowserForm*, const Ref<IPlaylist>& iItems,
                          TInsertPosition iPosition) { Forward(iItems, iPosition); };
    // From here the list owns the form, and callers must not delete it. This base version only
    // appends; changing the active page is left to the override.
    fBrowsers.emplace_back(iForm);
}

void TBaseBrowserHostForm::DeleteBrowser(int iIndex)
{
    // Virtual so that a subclass can take the page off its display; the form itself is deleted by
    // RemoveBrowser.
    RemoveBrowser(iIndex);
}

void TBaseBrowserHostForm::RemoveBrowser(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return;
    // Erasing deletes the form at once and moves later pages down by one, so pointers to the form
    // and higher indexes kept elsewhere become stale.
    fBrowsers.erase(fBrowsers.begin() + iIndex);
}

void TBaseBrowserHostForm::Clear()
{
    // Goes through the virtual DeleteBrowser so that the display follows. An override must really
    // shorten the list, or this loop does not end.
    while (GetCount() > 0)
        DeleteBrowser(0);
}

void TBaseBrowserHostForm::AddRecycleBinBrowser()
{
    for (const auto& browser : fBrowsers)
        if (browser->IsRecycleBin())
            return;
    if (Ref<IBrowserClass> c = FirstClassOf(Instance(), IRecycleBinBrowser::IID))
        AddBrowser(c->CreateInstanceDefault(Instance()));
}

bool TBaseBrowserHostForm::AddInteractive(const Ref<IBrowserClass>& iClass)
{
    // A null class and a cancelled dialog both give a null form, which AddBrowser ignores and the
    // result reports as false.
    TBaseBrowserForm* form = iClass ? iClass->CreateInstanceInteractive(Instance()) : nullptr;
    AddBrowser(form);
    return form != nullptr;
}

Ref<ISXMLNode> TBaseBrowserHostForm::SaveBrowsersAsXML(const Ref<ISXMLDocument>& iDocument)
{
    return SaveAsXML(iDocument);
}

void TBaseBrowserHostForm::LoadBrowsersFromXML(const Ref<ISXMLNode>& iXML)
{
    LoadFromXML(iXML);
}

bool TBaseBrowserHostForm::AddDirectoryTreeBrowser(const QString& iDirectory)
{
    // Turns the exception of AddHotDirectory into a result for callers of the interface;
    // exceptions of types not derived from Exception still pass through.
    try {
        AddHotDirectory(QLatin1Char('+') + iDirectory);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void TBaseBrowserHostForm::AddHotDirectory(const QString& iEntry)
{
    const bool tree = iEntry.startsWith(u'+');
    // The prefix picks the factory kind and is cut off before the path is used: "+D:\Music" opens
    // D:\Music in a tree browser, "D:\Music" in a plain directory browser.
    const Ref<IBrowserClass> c
        = FirstClassOf(Instance(), tree ? IDirectoryTreeBrowser::IID : IDirectoryBrowser::IID);
    Ref<IDirectoryBrowserClass> directories = Supports<IDirectoryBrowserClass>(c);
    TBaseBrowserForm* form = directories
        ? directories->CreateInstanceDirectory(Instance(), tree ? iEntry.mid(1) : iEntry)
        : nullptr;
    // Covers three cases with one message: no class of that kind, a class without directory
    // support, and a creator that returned null. No page has been added at this point.
    if (!form)
        throw Exception(_("No directory browser class found."));
    AddBrowser(form);
}

Ref<ISXMLNode> TBaseBrowserHostForm::SaveAsXML(const Ref<ISXMLDocument>& iDocument)
{
    Ref<ISXMLNode> root = iDocument->CreateElement(QStringLiteral("Browsers"));
    // Children are written in page order, which is what gives the number in ActivePage its meaning
    // on loading.
    for (const auto& browser : fBrowsers)
        root->AppendChild(browser->SaveAsXML(iDocument));
    if (GetIndex() >= 0)
        root->SetAttribute(QStringLiteral("ActivePage"), QString::number(GetIndex()));
    return root;
}

void TBaseBrowserHostForm::LoadFromXML(const Ref<ISXMLNode>& iXML)
{
    // Loading replaces the pages rather than adding to them, and a null element therefore leaves
    // the host empty.
    Clear();
    if (!iXML)
        return;
    Ref<ISXMLNodeList> children = iXML->GetChildNodes();
    for (int i = 0; children && i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        if (!child || child->IsTextElement())
            continue;
        const QString name = child->GetNodeName();
        for (const Ref<IBrowserClass>& c : fBrowserClasses)
            if (c->GetClassID() == name) {
                // Each element makes at most one page, from the first class whose ID equals the
                // element name. A creator that returns null adds none.
                AddBrowser(c->CreateInstanceXML(Instance(), child));
                break;
            }
    }
    // Applied after the loop because the range check needs the final page count and adding pages
    // may move the active one. With three pages "2" selects the last, while "3" or text that is no
    // number is ignored.
    bool ok = false;
    const int active = iXML->GetAttribute(QStringLiteral("ActivePage")).toInt(&ok);
    if (ok && active >= 0 && active < GetCount())
        SetIndex(active);
}

void TBaseBrowserHostForm::SaveToFile(const QString& iFilename)
{
    Ref<ISXMLDocument> document = CreateXMLDoc();
    document->SetDocumentElement(SaveAsXML(document));
    document->SaveToFile(iFilename, true);
}

void TBaseBrowserHostForm::LoadFromFile(const QString& iFilename)
{
    // The file is read before LoadFromXML clears the pages, so an exception raised while reading
    // leaves the current pages in place.
    Ref<ISXMLDocument> document = CreateXMLDocFromFile(iFilename);
    LoadFromXML(document->GetDocumentElement());
}

QString TBaseBrowserHostForm::DefaultPresetFile() const
{
    return QDir(Instance()->GetConfigFolder()).filePath(QStringLiteral("default.qvb"));
}

void TBaseBrowserHostForm::LoadDefaultPreset()
{
    // Without a preset file, a host that already has pages is left as it is.
    if (QFileInfo::exists(DefaultPresetFile()))
        LoadFromFile(DefaultPresetFile());
    else if (GetCount() == 0)
        AddRecycleBinBrowser();
}

bool TBaseBrowserHostForm::ParseCommand(const QString& iText, TBrowserCommand& oCommand)
{
    // Tries the values from 0 up to BrowserCommandCount, so the commands must be numbered without
    // gaps. The whole text has to match, and oCommand is not written when nothing does.
    for (int i = 0; i < BrowserCommandCount; ++i) {
        const auto command = static_cast<TBrowserCommand>(i);
        if (iText == QStringLiteral("BROWSER ") + GetNavigationCommandName(command)) {
            oCommand = command;
            return true;
        }
    }
    return false;
}

void TBaseBrowserHostForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseInstanceForm::HandleMessage(iMessage);
    if (iMessage->GetMessageType() != QLatin1String("EXECUTE") || iMessage->GetDataCount() < 1)
        return;
    TBrowserCommand command = bcFocus;
    if (!ParseCommand(iMessage->GetData(0).toString(), command))
        return;
    ExecuteBrowserCommand(command);
    // The page is looked up after the host has acted. For bcNext the host first switches pages, so
    // it is the newly active page that receives the command.
    if (TBaseBrowserForm* active = GetBrowser(GetIndex()))
        active->ExecuteBrowserCommand(command);
}

void TBaseBrowserHostForm::ExecuteBrowserCommand(TBrowserCommand iCommand)
{
    TBaseBrowserForm* active = GetBrowser(GetIndex());
    switch (iCommand) {
    case bcReload:
        if (active)
            active->Reload();
        return;
    case bcInsert:
    case bcInsertCursor:
    case bcInsertNext:
    case bcInsertTop:
    case bcInsertBottom: {
        if (!active)
            return;
        // Indexed by the distance from bcInsert, so the five insert commands must stay consecutive
        // and in this order: bcInsertNext is two after bcInsert and picks ipNext.
        static constexpr TInsertPosition kPositions[]
            = { ipAuto, ipCursor, ipNext, ipTop, ipBottom };
        Ref<IPlaylist> selection = active->GetSelection();
        if (selection && selection->GetCount() > 0)
            Forward(selection, kPositions[iCommand - bcInsert]);
        return;
    }
    case bcPrevious:
        // Wraps around at the start: with three pages, index 0 goes to 2, and so does -1 when no
        // page is active.
        if (GetCount() > 0)
            SetIndex(GetIndex() <= 0 ? GetCount() - 1 : GetIndex() - 1);
        return;
    case bcNext:
        // Wraps around at the end: with three pages, index 2 goes to 0, and -1 also becomes 0.
        if (GetCount() > 0)
            SetIndex(GetIndex() >= GetCount() - 1 ? 0 : GetIndex() + 1);
        return;
    // Other commands are no business of the host; HandleMessage passes them to the active page.
    default:
        return;
    }
}

void TBaseBrowserHostForm::Forward(const Ref<IPlaylist>& iItems, TInsertPosition iPosition)
{
    if (OnInsert)
        OnInsert(this, iItems, iPosition);
}

void TBaseBrowserHostForm::RenameActive()
{
    const int index = GetIndex();
    TBaseBrowserForm* browser = GetBrowser(index);
    if (!browser)
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(this, _("Rename browser"),
        _("Enter new name (blank=default):"), QLineEdit::Normal, browser->CustomCaption(), &ok);
    // The flag tells cancelling from a blank name. Cancelling keeps the old caption, while
    // confirming a blank one clears it and GetCaption falls back to its default.
    if (!ok)
        return;
    browser->SetCustomCaption(name);
    // SetCustomCaption only stores the text, so the display has to be told separately.
    UpdateBrowserCaption(index);
}

void TBaseBrowserHostForm::closeEvent(QCloseEvent* iEvent)
{
    // Without the toolbar button nothing would bring the window back.
    if (!fOptions.Contains(boToolbarButton)) {
        iEvent->ignore();
        return;
    }
    // The event is refused and the window hidden instead, so the host and its pages live on and
    // can be shown again.
    iEvent->ignore();
    hide();
}
