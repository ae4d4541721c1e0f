#include "gui/config/remotes/BaseHIDRemoteConfigForm.h"

#include "remotes/CoreRemoteIntf.h"

#include "core/Translate.h"

#include "platform/hid/HIDDevice.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int ChooseInDialog(QWidget* iOwner, const QStringList& iEntries)
{
    bool ok = false;
    const QString chosen
        = QInputDialog::getItem(iOwner, _("Select Device"), _("Device:"), iEntries, 0, false, &ok);
    return ok ? static_cast<int>(iEntries.indexOf(chosen)) : -1;
}

} // namespace

const TConfigFormClass& TBaseHIDRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseHIDRemoteConfigForm");
        c.Form.Description = QStringLiteral("HID Device Configuration");
        c.Form.Parent = &TBaseRemoteConfigForm::Class().Form;
        c.Parent = &TBaseRemoteConfigForm::Class();
        c.SupportsObject = { IHIDRemote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseHIDRemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TBaseHIDRemoteConfigForm::TBaseHIDRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, iClass)
    , fChooser(ChooseInDialog)
{
    tsDevice = AddPage(QStringLiteral("tsDevice"), _("Device"));
    gbDevice = new QGroupBox(_("Device"), tsDevice);
    gbDevice->setObjectName(QStringLiteral("gbDevice"));
    tsDevice->layout()->addWidget(gbDevice);
    static_cast<QVBoxLayout*>(tsDevice->layout())->addStretch(1);
    auto* form = new QFormLayout(gbDevice);
    const auto edit = [this](const char* iName) {
        auto* line = new QLineEdit(gbDevice);
        line->setObjectName(QString::fromLatin1(iName));
        return line;
    };
    edVendorID = edit("edVendorID");
    edProductID = edit("edProductID");
    edVendorID->setPlaceholderText(_("any"));
    edProductID->setPlaceholderText(_("any"));
    auto* ids = new QHBoxLayout;
    ids->addWidget(edVendorID);
    ids->addWidget(edProductID);
    form->addRow(_("Vendor/Product ID:"), ids);
    edSerial = edit("edSerial");
    form->addRow(_("Serial Number:"), edSerial);
    edPath = edit("edPath");
    form->addRow(_("Path:"), edPath);
    btnSelectDevice = new QPushButton(_("Select Device..."), gbDevice);
    btnSelectDevice->setObjectName(QStringLiteral("btnSelectDevice"));
    auto* select = new QHBoxLayout;
    select->addStretch(1);
    select->addWidget(btnSelectDevice);
    form->addRow(select);
    connect(btnSelectDevice, &QPushButton::clicked, this, [this] { SelectDevice(); });
    resize(480, 300);
}

TBaseHIDRemoteConfigForm::~TBaseHIDRemoteConfigForm() = default;

std::int32_t TBaseHIDRemoteConfigForm::ParseID(const QString& iText)
{
    bool ok = false;
    const std::uint32_t value = iText.trimmed().toUInt(&ok, 16);
    return ok && value <= 0xFFFF ? static_cast<std::int32_t>(value) : 0;
}

QString TBaseHIDRemoteConfigForm::IDText(std::int32_t iID)
{
    return iID == 0 ? QString() : QStringLiteral("%1").arg(iID, 4, 16, QLatin1Char('0')).toUpper();
}

bool TBaseHIDRemoteConfigForm::SelectDevice()
{
    std::vector<THIDDeviceInfo> devices;
    try {
        devices = EnumerateHIDDevices(fVendorFilter, fProductFilter);
    } catch (const EHIDError&) {
        // No list: as none attached.
    }
    QStringList entries;
    for (const THIDDeviceInfo& device : devices)
        entries.append(
            QStringLiteral("%1 %2 %3 %4 %5")
                .arg(IDText(device.VendorID).rightJustified(4, '0'),
                    IDText(device.ProductID).rightJustified(4, '0'), device.ManufacturerString,
                    device.ProductString, device.SerialNumber));
    const int chosen = entries.isEmpty() ? -1 : fChooser(this, entries);
    if (chosen < 0 || chosen >= static_cast<int>(devices.size()))
        return false;
    const THIDDeviceInfo& device = devices[static_cast<std::size_t>(chosen)];
    edVendorID->setText(IDText(device.VendorID));
    edProductID->setText(IDText(device.ProductID));
    edSerial->setText(device.SerialNumber);
    edPath->setText(device.Path);
    return true;
}

void TBaseHIDRemoteConfigForm::DoLoad()
{
    TBaseRemoteConfigForm::DoLoad();
    const Ref<IHIDRemote> remote = Supports<IHIDRemote>(EditedObject());
    if (!remote)
        return;
    edVendorID->setText(IDText(remote->GetVendorID()));
    edProductID->setText(IDText(remote->GetProductID()));
    edSerial->setText(remote->GetSerial());
    edPath->setText(remote->GetPath());
}

void TBaseHIDRemoteConfigForm::DoSave()
{
    TBaseRemoteConfigForm::DoSave();
    const Ref<IHIDRemote> remote = Supports<IHIDRemote>(EditedObject());
    if (!remote)
        return;
    remote->SetVendorID(ParseID(edVendorID->text()));
    remote->SetProductID(ParseID(edProductID->text()));
    remote->SetSerial(edSerial->text());
    remote->SetPath(edPath->text());
}
