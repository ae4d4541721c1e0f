#pragma once

// TBaseSelectAudioDeviceForm: the modal dialog "Select Audio Device" that picks the
// physical device of one routing node: a list of the offered devices behind "Not set (use
// default)", a Test box and Select / Cancel, on a TSelectAudioDevicePresenter. The two
// descendants hand it their test (a tone, a level meter). The caller reads GetSelectedID
// after OK: empty means the node follows its default. Main thread only.

#include "audio/intf/AudioDeviceIntf.h"

#include <QDialog>

#include <memory>

class IAudioDeviceTest;
class QCheckBox;
class QListWidget;
class QPushButton;
class QVBoxLayout;
class TSelectAudioDevicePresenter;

class TBaseSelectAudioDeviceForm : public QDialog {
    Q_OBJECT
public:
    TBaseSelectAudioDeviceForm(QWidget* iOwner, const QStringList& iBlockClasses,
        const QString& iSelectedDeviceID, const Ref<IAudioDeviceList>& iDeviceList);
    ~TBaseSelectAudioDeviceForm() override;

    QString GetSelectedID() const;
    TSelectAudioDevicePresenter& Presenter() { return *fPresenter; }

    QListWidget* lbDevice;
    QCheckBox* cbTest;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    // The room between the Test box and the buttons, for a descendant's controls.
    QVBoxLayout* ExtraLayout() const { return fExtra; }
    void SetTest(std::unique_ptr<IAudioDeviceTest> iTest);
    void showEvent(QShowEvent* iEvent) override;
    void done(int iResult) override;

private:
    std::unique_ptr<TSelectAudioDevicePresenter> fPresenter;
    std::unique_ptr<IAudioDeviceTest> fTest;
    QVBoxLayout* fExtra;
    bool fShown = false;
    bool fClosed = false;
};
