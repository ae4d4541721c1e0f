/*
 * Adds the tone test to the common device selection: it labels the Test box and hands a
 * TPlaybackDeviceTest to the base form.
 */
#include "gui/config/audio/SelectPlaybackDeviceForm.h"

#include "gui/config/audio/PlaybackDeviceTest.h"

#include "core/Translate.h"

#include <QCheckBox>

TSelectPlaybackDeviceForm::TSelectPlaybackDeviceForm(QWidget* iOwner,
    const QStringList& iBlockClasses, const QString& iSelectedDeviceID,
    const Ref<IAudioDeviceList>& iDeviceList, const Ref<IInstanceData>& iInstance)
    : TBaseSelectAudioDeviceForm(iOwner, iBlockClasses, iSelectedDeviceID, iDeviceList)
{
    cbTest->setText(_("Play test tone on selected device"));
    auto test = std::make_unique<TPlaybackDeviceTest>(iInstance);
    // Taken before the move, which leaves test empty. fTest does not own the object and must not
    // be deleted here.
    fTest = test.get();
    SetTest(std::move(test));
}
