#pragma once

// TSerialPortsConfigPageForm: the page "Miscellaneous\Serial Ports": a tab per port that
// the instance's serial-port manager offers (the tab row is hidden without ports), the
// settings of the port of the selected tab below it, and "Show all ports (requires
// restart)". The values live in its presenter; saving writes category "serial". Not
// offered while the program runs. Main thread only.

#include "gui/config/SerialPortsPresenter.h"
#include "gui/framework/BaseConfigPageForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTabBar;

class TSerialPortsConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TSerialPortsConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SaveSettings() override;

    const TSerialPortsPresenter& Presenter() const { return fPresenter; }

    QTabBar* tcComPorts;
    QGroupBox* gbSettings;
    QComboBox* cbBaudRate;
    QComboBox* cbByteSize;
    QComboBox* cbParity;
    QComboBox* cbStopBits;
    QLineEdit* edRxBuffer;
    QLineEdit* edTxBuffer;
    QCheckBox* cbShowAllPorts;

protected:
    void FormCreate() override;

private:
    // The selected port's record into the controls.
    void ShowSelected();

    TSerialPortsPresenter fPresenter;
    bool fShowing = false;
};
