/*
 * Filters and sorts the devices once in the constructor, then answers by entry index and drives
 * the test. Entry 0 is the default choice, so entry n stands for fDevices[n - 1] throughout.
 * Shown, Highlighted, TestToggled and Closed are the dialog's events, and they reach the test
 * through Start and Stop, which do nothing while no test is set.
 */
#include "gui/config/audio/SelectAudioDevicePresenter.h"

#include "core/StringsAdapter.h"
#include "core/Translate.h"

#include <algorithm>

bool& TSelectAudioDevicePresenter::SelectDeviceTestEnabled()
{
    // One flag shared by all presenters of the process: the constructor reads it and Closed writes
    // it.
    static bool sEnabled = false;
    return sEnabled;
}

TSelectAudioDevicePresenter::TSelectAudioDevicePresenter(const QStringList& iBlockClasses,
    const QString& iSelectedDeviceID, const Ref<IAudioDeviceList>& iDeviceList)
{
    if (iDeviceList) {
        iDeviceList->BeginRead();
        try {
            for (std::int32_t i = 0; i < iDeviceList->GetCount(); ++i) {
                Ref<IAudioDevice> device = iDeviceList->GetAudioDevice(i);
                if (device && !iBlockClasses.contains(device->GetDeviceClass(), Qt::CaseSensitive))
                    fDevices.push_back(device);
            }
        } catch (...) {
            // EndRead must match BeginRead on this path too, or the list would stay in its read
            // state after an exception.
            iDeviceList->EndRead();
            throw;
        }
        iDeviceList->EndRead();
    }
    // Devices equal in both order and name keep their list order. The sort has to precede the
    // search below, which stores a position.
    std::stable_sort(fDevices.begin(), fDevices.end(),
        [](const Ref<IAudioDevice>& a, const Ref<IAudioDevice>& b) {
            const std::int32_t sa = a->GetSortOrder(), sb = b->GetSortOrder();
            if (sa != sb)
                return sa < sb;
            return CompareTextNatural(a->GetDisplayName(), b->GetDisplayName()) < 0;
        });
    // A match at fDevices[2] gives entry 3; without a match fInitialIndex stays 0, the default
    // entry.
    for (std::size_t i = 0; i < fDevices.size(); ++i)
        if (fDevices[i]->GetID() == iSelectedDeviceID)
            fInitialIndex = static_cast<int>(i) + 1;
    fTestChecked = SelectDeviceTestEnabled();
}

QStringList TSelectAudioDevicePresenter::Entries() const
{
    QStringList entries { _("Not set (use default)") };
    for (const Ref<IAudioDevice>& device : fDevices)
        entries << device->GetDisplayName();
    return entries;
}

QString TSelectAudioDevicePresenter::SelectedID(int iIndex) const
{
    if (iIndex < 1 || iIndex > static_cast<int>(fDevices.size()))
        return {};
    return fDevices[static_cast<std::size_t>(iIndex - 1)]->GetID();
}

void TSelectAudioDevicePresenter::Start(int iIndex)
{
    if (fTest && iIndex >= 1 && iIndex <= static_cast<int>(fDevices.size()))
        fTest->StartTest(fDevices[static_cast<std::size_t>(iIndex - 1)]);
}

void TSelectAudioDevicePresenter::Stop()
{
    if (fTest)
        fTest->StopTest();
}

void TSelectAudioDevicePresenter::Shown(int iIndex)
{
    if (fTestChecked)
        Start(iIndex);
}

void TSelectAudioDevicePresenter::Highlighted(int iIndex)
{
    if (!fTestChecked)
        return;
    Stop();
    Start(iIndex);
}

void TSelectAudioDevicePresenter::TestToggled(bool iChecked, int iIndex)
{
    fTestChecked = iChecked;
    // Ticking the box on the default entry (0) or on none (-1) has no device to test, so it goes
    // to Stop.
    if (iChecked && iIndex > 0)
        Start(iIndex);
    else
        Stop();
}

void TSelectAudioDevicePresenter::Closed()
{
    Stop();
    SelectDeviceTestEnabled() = fTestChecked;
}
