#include "gui/database/dialogs/PlaylistEditorForm.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/MenuText.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/TextPlaylistTreeView.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceObjectIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

const TConfigPageClass& TPlaylistEditorForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TPlaylistEditorForm");
        c.Form.Description = QStringLiteral("Playlist Editor");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        return c;
    }();
    return sClass;
}

TPlaylistEditorForm::TPlaylistEditorForm(
    QWidget* iOwner, const QString& iConfigName, const Ref<IInstanceData>& iInstance)
    : TBaseListConfigPageForm(iOwner, true, iInstance, &Class())
    , fConfigName(iConfigName)
{
    setWindowTitle(_("Playlist Editor"));
    acRemove->setText(_("Delete"));
    acConfigure->setText(_("Properties..."));
    acLoad = new QAction(_("Load..."), this);
    acLoad->setObjectName(QStringLiteral("acLoad"));
    acSaveAs = new QAction(_("Save As..."), this);
    acSaveAs->setObjectName(QStringLiteral("acSaveAs"));
    tbToolbar->addSeparator();
    tbToolbar->addAction(acLoad);
    tbToolbar->addAction(acSaveAs);
    acInsertFiles = new QAction(_("File(s)..."), this);
    acInsertFiles->setObjectName(QStringLiteral("acInsertFiles"));
    acInsertURL = new QAction(_("File on HTTP/FTP server..."), this);
    acInsertURL->setObjectName(QStringLiteral("acInsertURL"));
    connect(acLoad, &QAction::triggered, this, [this] { LoadClick(); });
    connect(acSaveAs, &QAction::triggered, this, [this] { SaveAsClick(); });
    connect(acInsertFiles, &QAction::triggered, this, [this] { InsertFilesClick(); });
    connect(acInsertURL, &QAction::triggered, this, [this] { InsertURLClick(); });
}

TPlaylistEditorForm::~TPlaylistEditorForm() = default;

void TPlaylistEditorForm::FormCreate()
{
    if (const Ref<IInstanceData> instance = Instance())
        fItemClasses = instance->GetFactory()->GetClasses(IAddablePlaylistItem::IID);
    fPlaylistView = new TTextPlaylistTreeView(this, fConfigName, Instance());
    fPlaylistView->setObjectName(QStringLiteral("vstPlaylist"));
    fTreeView = fPlaylistView;
    TBaseListConfigPageForm::FormCreate();
    fPlaylistView->SetPlaylistOptions(
        { poDragSource, poDragDestination, poEditItem, poEditItemOnDblClick });
    // The add menu: the files first, then every addable kind (the base page makes the
    // menu only for several kinds).
    QAction* first = mnuAdd->actions().value(0);
    mnuAdd->insertAction(first, acInsertFiles);
    mnuAdd->insertAction(first, acInsertURL);
    mnuAdd->insertSeparator(first);
    if (fItemClasses.size() == 1) {
        const Ref<IFactoryClass> itemClass = fItemClasses.front();
        connect(mnuAdd->addAction(MenuText(itemClass->GetClassDescription())), &QAction::triggered,
            this, [this, itemClass] { AddItemOfClass(itemClass); });
    }
    tbAdd->setMenu(mnuAdd);
    tbAdd->setPopupMode(QToolButton::MenuButtonPopup);
}

void TPlaylistEditorForm::SetList(const Ref<IBaseList>& iList)
{
    fPlaylist = Supports<IPlaylist>(iList);
    TBaseListConfigPageForm::SetList(iList);
}

void TPlaylistEditorForm::UpdateActions()
{
    TBaseListConfigPageForm::UpdateActions();
    acLoad->setEnabled(fPlaylist != nullptr);
    acSaveAs->setEnabled(fPlaylist != nullptr);
    acInsertFiles->setEnabled(fPlaylist != nullptr && !ReadOnly());
    acInsertURL->setEnabled(fPlaylist != nullptr && !ReadOnly());
}

void TPlaylistEditorForm::AddItem(const Ref<IInterface>& iItem)
{
    const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iItem);
    if (!fPlaylist || !item || ReadOnly())
        return;
    if (EditPlaylistItemModal(Instance(), item))
        fPlaylist->Add(Ref<IInterface>(item.get()));
}

void TPlaylistEditorForm::ConfigureFocusedItem()
{
    if (!fPlaylistView || ReadOnly())
        return;
    if (const Ref<IPlaylistItem> item
        = fPlaylistView->PlaylistItemOfNode(fPlaylistView->FocusedNode()))
        EditPlaylistItemModal(Instance(), item);
}

void TPlaylistEditorForm::InsertFilesClick()
{
    if (!fPlaylist || ReadOnly())
        return;
    TFileDialogRequest request;
    request.Title = _("Insert Files");
    request.Folder = DefaultDialogFolder(Instance(), ddInsertFiles);
    QStringList extensions;
    const Ref<IFactory> factory = Instance()->GetFactory();
    if (const Ref<IStrings> list = factory->GetAudioFileExtensions())
        for (int i = 0; i < list->GetCount(); ++i)
            extensions << list->GetItem(i);
    request.Filter = GetAudioFileFilter(extensions);
    request.Multiple = true;
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return;
    Ref<IStrings> files = CreateStrings();
    files->AddStringArray(result.Files);
    const TFileImportTasks tasks = factory->GetDefaultImportTasks();
    if (const Ref<IPlaylist> inserted = InsertFilesIntoPlaylist(Instance(), files, tasks))
        fPlaylist->InsertList(fPlaylist->GetCount(), Ref<IBaseList>(inserted.get()), false);
}

void TPlaylistEditorForm::InsertURLClick()
{
    if (!fPlaylist || ReadOnly())
        return;
    const QString url = QInputDialog::getText(this, _("Insert remote file"), _("URL")).trimmed();
    if (url.isEmpty())
        return;
    const TFileImportTasks tasks = Instance()->GetFactory()->GetDefaultImportTasks();
    if (const Ref<IFilePlaylistItem> item
        = Instance()->GetFactory()->CreateFilePlaylistItem(url, tasks))
        AddItem(Ref<IInterface>(static_cast<IPlaylistItem*>(item.get())));
}

void TPlaylistEditorForm::LoadClick()
{
    if (!fPlaylist || ReadOnly())
        return;
    const Ref<IPlaylist> loaded = Instance()->GetFactory()->CreatePlaylist();
    if (!LoadPlaylistFromFileDialog(
            Instance(), loaded, _("Load Playlist"), nullptr, nullptr, false))
        return;
    const Ref<IPlaylist> shown = fPlaylist;
    shown->Assign(Ref<ISerializable>(loaded.get()));
    // An assigned content is no change of the list's places: the view takes it anew.
    SetList(Ref<IBaseList>(shown.get()));
}

void TPlaylistEditorForm::SaveAsClick()
{
    if (fPlaylist)
        SavePlaylistToFileDialog(Instance(), fPlaylist, _("Save Playlist"), nullptr, QString());
}
