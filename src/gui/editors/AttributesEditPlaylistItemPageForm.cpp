/*
 * Wraps the general attribute editor as a page of the item dialog: DoLoad hands it the item's
 * attributes and the item, and DoSave assigns the edited list back into the item's own list.
 */
#include "gui/editors/AttributesEditPlaylistItemPageForm.h"

#include "gui/framework/EditAttributesForm.h"

#include "app/StandardAttributeServices.h"

#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"

#include <QVBoxLayout>

const TFormClass& TAttributesEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TAttributesEditPlaylistItemPageForm>("Attributes");
    return sClass;
}

TAttributesEditPlaylistItemPageForm::TAttributesEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(QStringLiteral("Attributes"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; adding it to the layout below makes it a child of this page.
    fEditAttributesForm
        = new TEditAttributesForm(nullptr, GetAllStandardAttributes(iInstance), iInstance);
    // The editor's own buttons are hidden because loading and saving are driven by the page.
    fEditAttributesForm->ButtonsPanel()->hide();
    layout->addWidget(fEditAttributesForm);
}

bool TAttributesEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>&, const Ref<IPlaylistItemMetadata>&)
{
    return true;
}

void TAttributesEditPlaylistItemPageForm::DoLoad()
{
    fEditAttributesForm->SetValues(fItem->GetAttributes());
    fEditAttributesForm->SetItem(fItem);
}

void TAttributesEditPlaylistItemPageForm::DoSave()
{
    // An item without an attribute list is skipped.
    if (const Ref<IStrings> attributes = fItem->GetAttributes())
        attributes->Assign(fEditAttributesForm->GetValues());
}
