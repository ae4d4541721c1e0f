/*
 * Adds a level meter to the common device selection and connects it to a TRecordDeviceTest. The
 * test knows neither widget nor message box: levels and errors leave it through the two callbacks
 * made here.
 */
#include "gui/config/audio/SelectRecordDeviceForm.h"

#include "gui/config/audio/RecordDeviceTest.h"

#include "gui/widgets/Peakmeter.h"

#include "gui/framework/MessageDialogs.h"

#include "audio/intf/AudioSourceIntf.h"

#include <QPointer>
#include <QVBoxLayout>

TSelectRecordDeviceForm::TSelectRecordDeviceForm(QWidget* iOwner, const QStringList& iBlockClasses,
    const QString& iSelectedDeviceID, const Ref<IAudioDeviceList>& iDeviceList,
    const Ref<IInstanceData>& iInstance)
    : TBaseSelectAudioDeviceForm(iOwner, iBlockClasses, iSelectedDeviceID, iDeviceList)
{
    auto* pnlPeakmeter = new QWidget(this);
    pnlPeakmeter->setObjectName(QStringLiteral("pnlPeakmeter"));
    auto* panelLayout = new QVBoxLayout(pnlPeakmeter);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    fPeakmeter = new TPeakmeter(pnlPeakmeter, iInstance);
    fPeakmeter->setMinimumHeight(24);
    panelLayout->addWidget(fPeakmeter);
    ExtraLayout()->addWidget(pnlPeakmeter);
    QPointer<QWidget> self(this);
    ShowError = [self](const QString& iText) { ShowErrorBox(self, iText); };
    // TRecordDeviceTest also reports null levels when it stops, even from its destructor. The
    // guarded pointer makes that call do nothing once the meter is gone.
    QPointer<TPeakmeter> meter(fPeakmeter);
    auto test = std::make_unique<TRecordDeviceTest>(
        [meter](const Ref<ILevelInfo>& iLevels) {
            if (meter)
                meter->SetLevelInfo(iLevels);
        },
        [this](const QString& iText) {
            // ShowError is looked up at each call, so a handler assigned after construction takes
            // effect.
            if (ShowError)
                ShowError(iText);
        });
    // Read before the move empties test; fTest is a plain pointer without ownership.
    fTest = test.get();
    SetTest(std::move(test));
}
