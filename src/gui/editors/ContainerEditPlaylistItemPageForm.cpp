/*
 * Edits the content list of a container item directly in a playlist view. DoLoad hands the item's
 * own list to the view and DoRelease takes it away again, so edits need no save step. Loading a
 * file fills a separate playlist first and then assigns it to that same list. The mix editor is
 * reached through one runner shared by the whole program, which other code installs.
 */
#include "core/InstanceDataIntf.h"
#include "gui/editors/ContainerEditPlaylistItemPageForm.h"

#include "gui/framework/TextPlaylistTreeView.h"

#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/SVGCache.h"

#include "app/DatabaseListIntf.h"

#include "core/InstanceServicesIntf.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A function-local static is built on first use, so a runner can be installed at any point of
// start-up. It is returned by reference because SetMixEditorRunner assigns through it.
TContainerEditPlaylistItemPageForm::TMixEditorRunner& MixEditorRunner()
{
    static TContainerEditPlaylistItemPageForm::TMixEditorRunner sRunner;
    return sRunner;
}

} // namespace

const TFormClass& TContainerEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TContainerEditPlaylistItemPageForm>("Content");
    return sClass;
}

void TContainerEditPlaylistItemPageForm::SetMixEditorRunner(TMixEditorRunner iRunner)
{
    MixEditorRunner() = std::move(iRunner);
}

bool TContainerEditPlaylistItemPageForm::HasMixEditor()
{
    return static_cast<bool>(MixEditorRunner());
}

void TContainerEditPlaylistItemPageForm::RunMixEditor(
    QWidget* iOwner, const Ref<IPlaylist>& iPlaylist, bool iSetCustomized)
{
    // Without a runner or a playlist the request is silently dropped.
    if (MixEditorRunner() && iPlaylist)
        MixEditorRunner()(iOwner, iPlaylist, iSetCustomized);
}

TContainerEditPlaylistItemPageForm::TContainerEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_(QStringLiteral("Content")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbToolbar = new QToolBar(this);
    tbToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    TSVGCache& icons = TSVGCache::Program();
    tbLoad = tbToolbar->addAction(
        icons.GetIcon(QStringLiteral("icons8\\opened-folder")), _(QStringLiteral("Load...")));
    tbMixEditor = tbToolbar->addAction(
        icons.GetIcon(QStringLiteral("icons8\\audio-wave")), _(QStringLiteral("Mix Editor")));
    layout->addWidget(tbToolbar);
    fContainerContent
        = new TTextPlaylistTreeView(this, QStringLiteral("ContainerContentPlaylist"), iInstance);
    // The new options are added to those the view already has, so its defaults stay in force.
    fContainerContent->SetPlaylistOptions(fContainerContent->PlaylistOptions()
        | TTextPlaylistTreeViewOptions { poEditItem, poEditItemOnDblClick });
    layout->addWidget(fContainerContent, 1);
    connect(tbLoad, &QAction::triggered, this, [this] {
        // Qt does not support exceptions leaving a slot, so a failed load ends here as a logged
        // warning.
        try {
            tbLoadClick();
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
        }
    });
    // The playlist is worked out at the click, so it follows the selection of that moment.
    connect(tbMixEditor, &QAction::triggered, this,
        [this] { RunMixEditor(this, MixEditorPlaylist(), true); });
}

bool TContainerEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return Supports<IContainerLikePlaylistItem>(iItem)
        && !Supports<IRegionContainerPlaylistItem>(iItem);
}

void TContainerEditPlaylistItemPageForm::DoLoad()
{
    const Ref<IContainerLikePlaylistItem> container = Supports<IContainerLikePlaylistItem>(fItem);
    // The view gets the item's list itself; an item that is no container gives it an empty
    // reference, as DoRelease does.
    fContainerContent->SetList(
        container ? Ref<IBaseList>(container->GetPlaylist().get()) : Ref<IBaseList>());
    // This is decided at load time: a runner installed while the page is open enables the button
    // only at the next DoLoad.
    tbMixEditor->setEnabled(HasMixEditor() && !Supports<IHookContainerPlaylistItem>(fItem));
}

void TContainerEditPlaylistItemPageForm::DoRelease()
{
    fContainerContent->SetList({});
}

Ref<IPlaylist> TContainerEditPlaylistItemPageForm::MixEditorPlaylist()
{
    const Ref<IPlaylist> content = fContainerContent->Playlist();
    if (!content)
        return {};
    // With 2 of 10 items selected the result holds those 2; with none selected it is the content
    // list with all 10.
    const Ref<IPlaylist> selection = Supports<IPlaylist>(fContainerContent->GetSelection());
    return selection && selection->GetCount() > 0 ? selection : content;
}

void TContainerEditPlaylistItemPageForm::tbLoadClick()
{
    const Ref<IContainerLikePlaylistItem> container = Supports<IContainerLikePlaylistItem>(fItem);
    if (!container)
        return;
    // Database references resolve through the item's own database, when it is configured.
    Ref<IItemLookup> lookup;
    // The lookup stays null when there is no database list or the item names no database.
    if (const Ref<IDatabaseList> databases = Instance()->GetDatabases())
        if (!fItem->GetDatabase().isEmpty())
            lookup = Supports<IItemLookup>(databases->FindByUniqueID(fItem->GetDatabase()));
    const Ref<IPlaylist> loaded = Instance()->GetFactory()->CreatePlaylist();
    // The content is touched only after the dialog reports success, so a cancelled or throwing
    // load leaves it unchanged.
    if (LoadPlaylistFromFileDialog(
            Instance(), loaded, _(QStringLiteral("Load Playlist Content")), lookup, {}, false))
        container->GetPlaylist()->Assign(Ref<ISerializable>(loaded.get()));
}
