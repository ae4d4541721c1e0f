/*
 * Shows and edits one pair of commands per pin on top of the HID device page. The row number is
 * the pin number and also the index into the record's Commands array, in the captions, in DoLoad
 * and in ConfigData. The cells are the sole working copy: DoLoad writes them from the remote's
 * record, and DoSave builds a new record from them.
 */
#include "gui/config/remotes/IOWarriorRemoteConfigForm.h"

#include "gui/config/remotes/RemoteCommandTable.h"

#include "core/Translate.h"

#include <QTableWidget>

namespace {

// These follow the order of the headers given to Create; column 0 holds the pin's name.
constexpr int kPinOnColumn = 1;
constexpr int kPinOffColumn = 2;
constexpr std::uint16_t kIOWarriorVendor = 0x07C0;

} // namespace

const TConfigFormClass& TIOWarriorRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TIOWarriorRemoteConfigForm");
        c.Form.Description = QStringLiteral("IO-Warrior Configuration");
        c.Form.Parent = &TBaseHIDRemoteConfigForm::Class().Form;
        c.Parent = &TBaseHIDRemoteConfigForm::Class();
        c.SupportsObject = { IIOWarriorRemote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TIOWarriorRemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TIOWarriorRemoteConfigForm::TIOWarriorRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseHIDRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("IO-Warrior Configuration"));
    // The base constructor has finished by now, so the filter is in place before DoLoad runs.
    fVendorFilter = kIOWarriorVendor;
    tsCommands = AddPage(QStringLiteral("tsCommands"), _("Commands"));
    tvCommands = TRemoteCommandTable::Create(tsCommands, "tvCommands",
        { _("Pin"), _("On"), _("Off") }, IOWarriorMaxPinCount, fCommandList);
    // Eight pins make a port: pin 13 gives 13 / 8 = 1 and 13 % 8 = 5, hence "P1.5".
    for (int p = 0; p < IOWarriorMaxPinCount; ++p)
        TRemoteCommandTable::SetCaption(
            tvCommands, p, QStringLiteral("P%1.%2").arg(p / 8).arg(p % 8));
    resize(560, 520);
}

TIOWarriorRemoteConfigForm::~TIOWarriorRemoteConfigForm() = default;

// Reads the items, so text in an open editor is not included until EndEdit has committed it. Both
// command cells of each row must have an item, as they are dereferenced unchecked.
TIOWarriorRemoteConfigData TIOWarriorRemoteConfigForm::ConfigData() const
{
    TIOWarriorRemoteConfigData table;
    for (int p = 0; p < IOWarriorMaxPinCount; ++p) {
        table.Commands[static_cast<std::size_t>(p)].On = tvCommands->item(p, kPinOnColumn)->text();
        table.Commands[static_cast<std::size_t>(p)].Off
            = tvCommands->item(p, kPinOffColumn)->text();
    }
    return table;
}

void TIOWarriorRemoteConfigForm::DoLoad()
{
    TBaseHIDRemoteConfigForm::DoLoad();
    const Ref<IIOWarriorRemote> remote = Supports<IIOWarriorRemote>(EditedObject());
    // Without the interface the table keeps the cells it was created with.
    if (!remote)
        return;
    const TIOWarriorRemoteConfigData table = remote->GetConfigData();
    for (int p = 0; p < IOWarriorMaxPinCount; ++p) {
        tvCommands->item(p, kPinOnColumn)->setText(table.Commands[static_cast<std::size_t>(p)].On);
        tvCommands->item(p, kPinOffColumn)
            ->setText(table.Commands[static_cast<std::size_t>(p)].Off);
    }
}

void TIOWarriorRemoteConfigForm::DoSave()
{
    TBaseHIDRemoteConfigForm::DoSave();
    // Has to come before ConfigData(), or the command being typed when OK is pressed would be
    // missing from the record.
    TRemoteCommandTable::EndEdit(tvCommands);
    if (const Ref<IIOWarriorRemote> remote = Supports<IIOWarriorRemote>(EditedObject()))
        remote->SetConfigData(ConfigData());
}
