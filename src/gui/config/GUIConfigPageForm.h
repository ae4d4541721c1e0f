#pragma once

// TGUIConfigPageForm: the page "GUI\General": the main window's monitor, the language,
// the progress bar's update interval, the clock format and the main window's options, on
// a TGUIGeneralConfigPresenter; "Identify Monitors" shows each monitor's number on it.
// Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class TGUIGeneralConfigPresenter;

class TGUIConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TGUIConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TGUIConfigPageForm() override;

    void SaveSettings() override;

    TGUIGeneralConfigPresenter& Presenter() { return *fPresenter; }

    QComboBox* cbMonitor;
    QComboBox* cbLocale;
    QSpinBox* edProgressBarUpdateInterval;
    QLineEdit* edClockFormat;
    QListWidget* clbMainFormOptions;
    QPushButton* btnIdentifyMonitors;

private:
    std::unique_ptr<TGUIGeneralConfigPresenter> fPresenter;
};
