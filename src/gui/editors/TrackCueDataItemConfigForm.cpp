/*
 * Builds the input fields for a track entry on top of the base cue form and copies values between
 * them and the entry. DoLoad fills the controls from the edited object and DoSave writes them
 * back, each after the base class has handled its own part. The attributes are edited by an
 * embedded TEditAttributesForm, which is read and written as a whole.
 */
#include "gui/editors/TrackCueDataItemConfigForm.h"

#include "gui/framework/EditAttributesForm.h"

#include "gui/framework/GUITools.h"

#include "playlist/intf/CueDataIntf.h"

#include "app/StandardAttributeServices.h"

#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* Edit(QWidget* iParent, const char* iName)
{
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QString::fromLatin1(iName));
    edit->setMinimumWidth(280);
    return edit;
}

} // namespace

const TConfigFormClass& TTrackCueDataItemConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TTrackCueDataItemConfigForm>("TTrackCueDataItemConfigForm",
            TBaseCueDataItemConfigForm::Class(), { ITrackCueDataItem::IID }, "Edit Cue Data");
    return sClass;
}

TTrackCueDataItemConfigForm::TTrackCueDataItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseCueDataItemConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    edTitle = Edit(tsGeneral, "edTitle");
    loGeneral->addRow(_("Title:"), edTitle);
    edArtist = Edit(tsGeneral, "edArtist");
    loGeneral->addRow(_("Artist:"), edArtist);
    edFilename = Edit(tsGeneral, "edFilename");
    loGeneral->addRow(_("Filename:"), edFilename);
    edDatabaseID = Edit(tsGeneral, "edDatabaseID");
    loGeneral->addRow(_("ID:"), edDatabaseID);
    cbItemType = new QComboBox(tsGeneral);
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    // The list index is used as the numeric TPlaylistItemType in DoLoad and DoSave, so the entries
    // must stay in the order of that enumeration, starting at 0.
    FillItemTypeComboBox(cbItemType);
    loGeneral->addRow(_("Type:"), cbItemType);

    auto* attributes = new QWidget(pcMain);
    attributes->setObjectName(QStringLiteral("tsAttributes"));
    pcMain->addTab(attributes, _("Attributes"));
    auto* layout = new QVBoxLayout(attributes);
    // Created without a parent; adding it to the layout below makes it a child of the attributes
    // tab, which then owns it.
    fEditAttributesForm
        = new TEditAttributesForm(nullptr, GetAllStandardAttributes(iInstance), iInstance);
    // DoSave collects the values through GetValues, so the embedded form needs no buttons of its
    // own.
    fEditAttributesForm->ButtonsPanel()->hide();
    layout->addWidget(fEditAttributesForm);
}

void TTrackCueDataItemConfigForm::DoLoad()
{
    TBaseCueDataItemConfigForm::DoLoad();
    // An object that is not a track entry leaves the added fields untouched, here and in DoSave.
    const Ref<ITrackCueDataItem> entry = Supports<ITrackCueDataItem>(EditedObject());
    if (!entry)
        return;
    edTitle->setText(entry->GetTitle());
    edArtist->setText(entry->GetArtist());
    edFilename->setText(entry->GetFilename());
    edDatabaseID->setText(entry->GetDatabaseID());
    fEditAttributesForm->SetValues(entry->GetAttributes());
    cbItemType->setCurrentIndex(static_cast<int>(entry->GetItemType()));
}

void TTrackCueDataItemConfigForm::DoSave()
{
    TBaseCueDataItemConfigForm::DoSave();
    const Ref<ITrackCueDataItem> entry = Supports<ITrackCueDataItem>(EditedObject());
    if (!entry)
        return;
    entry->SetTitle(edTitle->text());
    entry->SetArtist(edArtist->text());
    entry->SetFilename(edFilename->text());
    entry->SetDatabaseID(edDatabaseID->text());
    entry->SetAttributes(fEditAttributesForm->GetValues());
    // A combo box without a selection reports -1, which is stored as type 0 instead of being cast
    // to an invalid value.
    entry->SetItemType(static_cast<TPlaylistItemType>(std::max(cbItemType->currentIndex(), 0)));
}
