/*
 * Builds the page and connects it to the edited item. DoLoad hands the container's inner playlist
 * to the tree view and DoRelease takes it away again. The button works on the same playlist, which
 * it looks up through fItem.
 */
#include "gui/editors/MultiTrackContainerEditPlaylistItemPageForm.h"

#include "gui/editors/ContainerEditPlaylistItemPageForm.h"
#include "gui/editors/MultiPlaylistTreeView.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/Translate.h"

#include <QPushButton>
#include <QVBoxLayout>

const TFormClass& TMultiTrackContainerEditPlaylistItemPageForm::Class()
{
    // Built on the first call and shared afterwards; the constructor passes its address to the
    // base class.
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TMultiTrackContainerEditPlaylistItemPageForm>(
            "Container Content");
    return sClass;
}

TMultiTrackContainerEditPlaylistItemPageForm::TMultiTrackContainerEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_(QStringLiteral("Container Content")));
    auto* layout = new QVBoxLayout(this);
    fContainerContent = new TMultiPlaylistTreeView(this, QString(), iInstance);
    layout->addWidget(fContainerContent, 1);
    btnMixEditor = new QPushButton(_(QStringLiteral("Mix Editor...")), this);
    layout->addWidget(btnMixEditor, 0, Qt::AlignLeft);
    // The container is looked up at the click, not captured here, so the handler follows the item
    // loaded at that time; an item of another kind makes the click do nothing.
    connect(btnMixEditor, &QPushButton::clicked, this, [this] {
        if (const Ref<IMultiTrackContainerPlaylistItem> container
            = Supports<IMultiTrackContainerPlaylistItem>(fItem))
            TContainerEditPlaylistItemPageForm::RunMixEditor(
                this, Ref<IPlaylist>(container->GetPlaylist().get()), false);
    });
}

bool TMultiTrackContainerEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return Supports<IMultiTrackContainerPlaylistItem>(iItem) != nullptr;
}

void TMultiTrackContainerEditPlaylistItemPageForm::DoLoad()
{
    const Ref<IMultiTrackContainerPlaylistItem> container
        = Supports<IMultiTrackContainerPlaylistItem>(fItem);
    // An item that is no multi-track container gives an empty reference, which leaves the view
    // without a list.
    fContainerContent->SetList(
        container ? Ref<IBaseList>(container->GetPlaylist().get()) : Ref<IBaseList>());
    btnMixEditor->setEnabled(TContainerEditPlaylistItemPageForm::HasMixEditor());
}

void TMultiTrackContainerEditPlaylistItemPageForm::DoRelease()
{
    // Lets go of the playlist, so the view does not hold on to it after the page has released its
    // item.
    fContainerContent->SetList({});
}
