/*
 * Edits the song count of an automatic hook container with one spin box. The constructor sets the
 * range, SupportsItem limits the page to items with the hook container interface, and DoLoad and
 * DoSave move the count between that interface and the box.
 */
#include "gui/editors/AutoHookContainerEditPlaylistItemPageForm.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QSpinBox>

const TFormClass& TAutoHookContainerEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TAutoHookContainerEditPlaylistItemPageForm>("Hook Container");
    return sClass;
}

TAutoHookContainerEditPlaylistItemPageForm::TAutoHookContainerEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_(QStringLiteral("Hook Container")));
    auto* layout = new QFormLayout(this);
    udCount = new QSpinBox(this);
    // The spin box holds values to this range, so a larger count is shown as 100, and that is what
    // DoSave then writes.
    udCount->setRange(0, 100);
    layout->addRow(_(QStringLiteral("Number of songs:")), udCount);
}

bool TAutoHookContainerEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return Supports<IAutoHookContainerPlaylistItem>(iItem) != nullptr;
}

void TAutoHookContainerEditPlaylistItemPageForm::DoLoad()
{
    if (const Ref<IAutoHookContainerPlaylistItem> hooks
        = Supports<IAutoHookContainerPlaylistItem>(fItem))
        udCount->setValue(hooks->GetCount());
}

void TAutoHookContainerEditPlaylistItemPageForm::DoSave()
{
    // The interface is queried again at saving; an item without it is left alone.
    if (const Ref<IAutoHookContainerPlaylistItem> hooks
        = Supports<IAutoHookContainerPlaylistItem>(fItem))
        hooks->SetCount(udCount->value());
}
