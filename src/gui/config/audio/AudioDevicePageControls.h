#pragma once

// The controls the audio device pages share: a check list of driver options, and the
// panel at the bottom that holds a device's level meter and, while the engine has not
// opened the device, says so instead. Main thread only.

#include "gui/config/audio/AudioDeviceOptions.h"

#include <QWidget>

class IInstanceData;
class ILevelInfo;
class QLabel;
class QListWidget;
class TPeakmeter;

// A check list of the options' captions.
QListWidget* CreateOptionList(QWidget* iParent, const char* iName, TAudioDeviceOptions iOptions);
void SetCheckedOptions(QListWidget* iList, std::uint32_t iBits);
std::uint32_t CheckedOptions(QListWidget* iList);

class TAudioDeviceMeterPanel : public QWidget {
    Q_OBJECT
public:
    TAudioDeviceMeterPanel(QWidget* iParent, const Ref<IInstanceData>& iInstance);

    // Shows the meter on the source, or the note without one.
    void SetLevelInfo(const Ref<ILevelInfo>& iSource);
    TPeakmeter* Meter() const { return fMeter; }
    QLabel* Note() const { return fNote; }

private:
    TPeakmeter* fMeter;
    QLabel* fNote;
};
