/*
 * Adds a group with artist, title, type and colour to the "General" page of the base dialog.
 * DoLoad copies the four values from the edited item into the widgets and DoSave copies them back,
 * each after the base class has handled its own fields. Both look the item up anew through
 * IBaseDummyDBTemplateItem.
 */
#include "gui/database/dialogs/DummyDBTemplateItemConfigForm.h"

#include "gui/widgets/ColorListBox.h"

#include "gui/framework/GUITools.h"

#include "scheduler/model/DBTemplateIntf.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>

const TConfigFormClass& TDummyDBTemplateItemConfigForm::Class()
{
    // Built once and kept until the program ends, because forms are constructed with a pointer to
    // it.
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TDummyDBTemplateItemConfigForm>("TDummyDBTemplateItemConfigForm",
            TBaseDBTemplateItemConfigForm::Class(), { IBaseDummyDBTemplateItem::IID });
    return sClass;
}

// A derived form passes its own class description in iClass; with null the form registers under
// its own Class().
TDummyDBTemplateItemConfigForm::TDummyDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBTemplateItemConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* group = AddGeneralGroup(QStringLiteral("gbItemProperties"), _("Item Properties"));
    edItemArtist = new QLineEdit(tsGeneral);
    edItemArtist->setObjectName(QStringLiteral("edItemArtist"));
    group->addRow(_("Artist:"), edItemArtist);
    edItemTitle = new QLineEdit(tsGeneral);
    edItemTitle->setObjectName(QStringLiteral("edItemTitle"));
    group->addRow(_("Title:"), edItemTitle);
    cbItemType = new QComboBox(tsGeneral);
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    // The types have to be in the box before DoLoad runs, since ShowItemType is then given this
    // box to show the item's type in.
    FillItemTypeComboBox(cbItemType);
    group->addRow(_("Type:"), cbItemType);
    cbItemColor = new TColorListBox(tsGeneral);
    cbItemColor->setObjectName(QStringLiteral("cbItemColor"));
    group->addRow(_("Color:"), cbItemColor);
}

TDummyDBTemplateItemConfigForm::~TDummyDBTemplateItemConfigForm() = default;

void TDummyDBTemplateItemConfigForm::DoLoad()
{
    TBaseDBTemplateItemConfigForm::DoLoad();
    const auto item = Supports<IBaseDummyDBTemplateItem>(EditedObject());
    // For an object without this interface the four widgets keep their initial state, though the
    // base fields are already loaded.
    if (!item)
        return;
    edItemArtist->setText(item->GetItemArtist());
    edItemTitle->setText(item->GetItemTitle());
    ShowItemType(cbItemType, item->GetItemType());
    cbItemColor->SetSelected(item->GetItemColor());
}

void TDummyDBTemplateItemConfigForm::DoSave()
{
    TBaseDBTemplateItemConfigForm::DoSave();
    const auto item = Supports<IBaseDummyDBTemplateItem>(EditedObject());
    if (!item)
        return;
    // All four values are written, whether or not the user changed them. The type goes through
    // ChosenItemType, the counterpart of ShowItemType in DoLoad.
    item->SetItemArtist(edItemArtist->text());
    item->SetItemTitle(edItemTitle->text());
    item->SetItemType(ChosenItemType(cbItemType));
    item->SetItemColor(cbItemColor->GetSelected());
}
