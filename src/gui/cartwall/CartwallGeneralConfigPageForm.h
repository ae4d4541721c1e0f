#pragma once

// TCartwallGeneralConfigPageForm: the configuration page "Cartwall\General": whether the
// cartwall is enabled, its grid of cart players (each side 1 to 32; the cartwall module
// lists the audio devices of that many players at once), the numbering, the mode it
// starts in, the end-of-file warning, the fade duration, the time formats of the panels,
// where the window stands (embedded in the main window, a window of its own, or
// maximised on a monitor) and the window options. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

class TCartwallGeneralConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TCartwallGeneralConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SaveSettings() override;
    // Shows width x height and tells the cartwall module that many players.
    void UpdatePlayerCount();

    QCheckBox* cbEnabled;
    QSpinBox* seWidth;
    QSpinBox* seHeight;
    QLabel* lblPlayerCount;
    QComboBox* cbNumbering;
    QComboBox* cbDefaultOnAirMode;
    QSpinBox* seEOFWarning;
    QSpinBox* seFadeDuration;
    QComboBox* cbTimeFormatRemain;
    QComboBox* cbTimeFormatRamp;
    QComboBox* cbPosition;
    QPushButton* btnIdentifyMonitors;
    QListWidget* clbWindowOptions;

protected:
    void FormCreate() override;
};
