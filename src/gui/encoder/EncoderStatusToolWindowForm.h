#pragma once

// TEncoderStatusToolWindowForm (class ID "EncoderStatus", "Encoder status"): the streaming
// encoder at a glance (gui/encoder/EncoderStatusPresenter.h): the state and listener line
// with a hint per connection, Connect/Disconnect, the MIC and LINE inputs (shown as the
// options ShowMicButton and ShowLineButton say, lit red while on) and the level meter of
// a stage or input, chosen from the meter's context menu ("Master" at first). A double
// click on the state line opens the control panel. It follows "ENCODER_CHANGE" and
// "ENCODERCONNECTION_STATECHANGE". Made without an encoder module it raises
// "BassStreaming module not found.". Main thread only.

#include "gui/framework/BaseToolWindowForm.h"

#include "gui/encoder/EncoderStatusPresenter.h"

class IBassStreamingEncoder;
class QLabel;
class QMenu;
class QPushButton;
class TPeakmeter;

enum TStreamingToolWindowOption : std::uint8_t {
    stwoShowMicButton,
    stwoShowLineButton,
    stwoAlwaysShowLevel
};

class TEncoderStatusToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TEncoderStatusToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);
    ~TEncoderStatusToolWindowForm() override;

    QLabel* StateLabel() const { return lblState; }
    QPushButton* ConnectButton() const { return btnConnect; }
    QPushButton* MicButton() const { return btnMic; }
    QPushButton* LineButton() const { return btnLine; }
    QWidget* ButtonPanel() const { return pnlButtons; }
    QMenu* LevelSources() const { return mnuPeakmeterSources; }
    const TEncoderStatusView& View() const { return fView; }
    bool Option(TStreamingToolWindowOption iOption) const { return fOptions[iOption]; }
    void SetOption(TStreamingToolWindowOption iOption, bool iValue);

    void Refresh();
    int GetPreferredHeight() override;
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void BuildLevelMenu();
    void ToggleConnect();
    void ToggleInput(std::uint8_t iInput);
    void ArrangeButtons();

    Ref<IBassStreamingEncoder> fEncoder;
    bool fOptions[3] = { true, true, false };
    TEncoderStatusView fView;
    QLabel* lblState = nullptr;
    QPushButton* btnConnect = nullptr;
    QWidget* pnlButtons = nullptr;
    QPushButton* btnMic = nullptr;
    QPushButton* btnLine = nullptr;
    TPeakmeter* fPeakmeter = nullptr;
    QMenu* mnuPeakmeterSources = nullptr;
};
