/*
 * Edits a copy of a news container's content in a text playlist view and its imaging items in a
 * column of item boxes. DoLoad fills the copy and the boxes from the item, DoSave writes both
 * back, and DoRelease empties them. The two tabs differ in timing: a change in a box runs DoSave
 * at once, while an edit in the content view stays in the copy until DoSave next runs.
 */
#include "core/InstanceAccess.h"
#include "gui/editors/NewsContainerEditPlaylistItemPageForm.h"

#include "gui/editors/PlaylistItemEdit.h"
#include "gui/framework/TextPlaylistTreeView.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/Translate.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

const TFormClass& TNewsContainerEditPlaylistItemPageForm::Class()
{
    // Built on the first call and kept for the life of the program, because the constructor hands
    // its address to the base class.
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TNewsContainerEditPlaylistItemPageForm>("News Container");
    return sClass;
}

TNewsContainerEditPlaylistItemPageForm::TNewsContainerEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_(QStringLiteral("News Container")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(this);
    layout->addWidget(pcMain);

    // One list serves the page for its whole life; loading refills it and releasing clears it.
    fContent = InstanceFactory(iInstance)->CreatePlaylist();
    fEditor = new TTextPlaylistTreeView(pcMain, QStringLiteral("NewsContainerEdit"), iInstance);
    fEditor->SetPlaylistOptions(fEditor->PlaylistOptions()
        | TTextPlaylistTreeViewOptions { poEditItem, poEditItemOnDblClick });
    pcMain->addTab(fEditor, _(QStringLiteral("Content")));

    auto* imaging = new QWidget(pcMain);
    auto* grid = new QGridLayout(imaging);
    // The order must follow the values of TNewsContainerItemRole: the same number picks the
    // caption, the grid row, the slot in fItemInfo and the role in the casts of DoLoad and DoSave.
    const char* captions[kNewsContainerItemRoleCount]
        = { "Opener", "Music Bed", "Bumper", "Container content bumper", "Closer" };
    for (int role = 0; role < kNewsContainerItemRoleCount; ++role) {
        auto* label
            = new QLabel(_(QString::fromLatin1(captions[role])) + QLatin1Char(':'), imaging);
        auto* box = new TPlaylistItemEdit(imaging, iInstance);
        box->setMinimumWidth(400);
        box->setProperty("Tag", role);
        label->setBuddy(box);
        // What the user drops, edits or clears reaches the clone at once.
        box->OnItemChange = [this] {
            // Without an item there is nothing to write to. DoSave stores the whole page, so a
            // change in one box also writes the content copy and the other boxes.
            if (fItem)
                DoSave();
        };
        grid->addWidget(label, role, 0);
        grid->addWidget(box, role, 1);
        fItemInfo[static_cast<std::size_t>(role)] = box;
    }
    grid->setColumnStretch(1, 1);
    // The row below the last box takes the spare height, which keeps the boxes together at the
    // top.
    grid->setRowStretch(kNewsContainerItemRoleCount, 1);
    pcMain->addTab(imaging, _(QStringLiteral("Imaging")));
}

bool TNewsContainerEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return Supports<INewsContainerPlaylistItem>(iItem) != nullptr;
}

void TNewsContainerEditPlaylistItemPageForm::DoLoad()
{
    const Ref<INewsContainerPlaylistItem> news = Supports<INewsContainerPlaylistItem>(fItem);
    if (!news || !fContent)
        return;
    // The view gets this copy, not the item's own list, so content edits don't touch the item
    // before DoSave.
    fContent->Assign(Ref<ISerializable>(news->GetContent().get()));
    fEditor->SetList(Ref<IBaseList>(fContent.get()));
    for (int role = 0; role < kNewsContainerItemRoleCount; ++role)
        fItemInfo[static_cast<std::size_t>(role)]->SetItem(
            news->GetItem(static_cast<TNewsContainerItemRole>(role)));
}

void TNewsContainerEditPlaylistItemPageForm::DoSave()
{
    const Ref<INewsContainerPlaylistItem> news = Supports<INewsContainerPlaylistItem>(fItem);
    if (!news || !fContent)
        return;
    news->GetContent()->Assign(Ref<ISerializable>(fContent.get()));
    for (int role = 0; role < kNewsContainerItemRoleCount; ++role)
        news->SetItem(static_cast<TNewsContainerItemRole>(role),
            fItemInfo[static_cast<std::size_t>(role)]->Item());
}

void TNewsContainerEditPlaylistItemPageForm::DoRelease()
{
    // The view lets go of the list before it is emptied, so it doesn't have to follow the
    // clearing.
    fEditor->SetList({});
    if (fContent)
        fContent->Clear();
    for (TPlaylistItemEdit* box : fItemInfo)
        box->SetItem(nullptr);
}
