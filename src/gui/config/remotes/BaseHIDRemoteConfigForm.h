#pragma once

// TBaseHIDRemoteConfigForm: the "Device" page of the dialogs of the remotes on a USB
// human-interface device: vendor and product ID (hexadecimal, empty for 0; a text that is
// no hexadecimal number counts as 0), serial number and path, and "Select Device...", which
// lists the attached devices of the form's vendor and product filter (0: any) as "vendor
// product manufacturer product serial" and fills the four fields with the one chosen. A
// configured path wins over the IDs when the remote opens its device. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"

#include <QStringList>

#include <cstdint>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;

class TBaseHIDRemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    // The index of the entry the user picks, -1 for none.
    using TChooser = std::function<int(QWidget* iOwner, const QStringList& iEntries)>;

    // Supports IHIDRemote.
    static const TConfigFormClass& Class();

    TBaseHIDRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = &Class());
    ~TBaseHIDRemoteConfigForm() override;

    // "Select Device...": lists the devices and takes the one chosen; whether one was.
    bool SelectDevice();
    // The list's chooser (a selection dialog titled "Select Device" unless replaced).
    void SetChooser(TChooser iChooser) { fChooser = std::move(iChooser); }

    // 0 for an empty or invalid text.
    static std::int32_t ParseID(const QString& iText);
    static QString IDText(std::int32_t iID);

    QWidget* tsDevice;
    QGroupBox* gbDevice;
    QLineEdit* edVendorID;
    QLineEdit* edProductID;
    QLineEdit* edSerial;
    QLineEdit* edPath;
    QPushButton* btnSelectDevice;

protected:
    void DoLoad() override;
    void DoSave() override;

    std::uint16_t fVendorFilter = 0;
    std::uint16_t fProductFilter = 0;

private:
    TChooser fChooser;
};
