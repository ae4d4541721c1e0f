#pragma once

// TBaseConsoleRemoteConfigForm: what the dialogs of the console remotes share (the UDP
// consoles' and the USB desk's). On the "Players" page the USB channel and the options of
// the chosen player; on "Cartwall" whether the control buttons click the cartwall, their
// layout and the LED colours of the cart players' states (a row per state a user may set:
// colour, blink with its colour and speed; colour cells painted in their colour, a colour
// or speed cell opens its list when it becomes current); on "Switches" the commands of the
// desk's switches. A descendant adds its own pages, fills the channel list and the
// captions, and moves its remote's record to and from the form's copy, which the edits
// change at once. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"

#include "remotes/LumetraIntf.h"

#include <QStringList>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QTableWidget;

class TBaseConsoleRemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    static constexpr int kColorColumn = 1;
    static constexpr int kBlinkColumn = 2;
    static constexpr int kBlinkColorColumn = 3;
    static constexpr int kSpeedColumn = 4;

    // One LED setting as the form edits it: colour and speed by their ordinals.
    struct TLEDRow {
        int Color = 0;
        bool Blink = false;
        int BlinkColor = 0;
        int Speed = 1;
    };

    // iColors, iSpeeds: the captions in enumeration order; iOptionCount: the player
    // options the remote knows; iSwitchCaptions: a row each on "Switches"; iCartwallChannel:
    // whether the cartwall has a USB channel of its own.
    TBaseConsoleRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass,
        QStringList iColors, int iOptionCount, const QString& iSwitchColumn,
        const QStringList& iSwitchCaptions, bool iCartwallChannel);
    ~TBaseConsoleRemoteConfigForm() override;

    QGroupBox* gbPlayerAssignment;
    QLabel* lblPlayerSourceName;
    QComboBox* cbPlayerUSBChannel;
    QGroupBox* gbPlayerOptions;
    QListWidget* clbPlayerOptions;
    QWidget* tsCartwall;
    QCheckBox* cbCartwallEnabled;
    QGroupBox* gbCartwallSettings;
    QComboBox* cbCartwallButtons;
    QGroupBox* gbCartwallColors;
    QTableWidget* vstLEDConfig;
    // Null without a cartwall channel.
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cbCartwallUSBChannel = nullptr;
    QWidget* tsSwitches;
    QTableWidget* vstSwitches;

    // The form's copy of the settings.
    const TConsolePlayerConfigs<TLumetraPlayerConfig>& Players() const { return fPlayers; }
    const std::array<TLEDRow, PlayerStateCount>& LEDs() const { return fLEDs; }
    const std::vector<std::array<QString, 2>>& SwitchCommands() const { return fSwitchCommands; }

protected:
    // The "off" cells follow a change of light and dark mode.
    void changeEvent(QEvent* iEvent) override;
    void DoSelectPlayer() override;
    void DoSave() override;

    // Shows the copy; the descendant's DoLoad calls it once it has filled the copy.
    void ShowSettings();
    // "none" and iItems, for the players and the cartwall.
    void SetChannelItems(const QStringList& iItems);
    // The descendant's DoSave reads the copy after this has ended the open edits.
    void EndEdits();

    // The shared parts of a remote's record and settings, to and from the form.
    template <class TData> void ShowRecord(const TData& iData)
    {
        fPlayers = iData.PlayerConfig;
        LEDsFrom(iData.CartwallLEDConfig);
        for (std::size_t s = 0; s < fSwitchCommands.size(); ++s)
            fSwitchCommands[s] = iData.SwitchCommands[s];
        ShowSettings();
    }
    template <class TData> void TakeRecord(TData& oData) const
    {
        oData.PlayerConfig = fPlayers;
        LEDsTo(oData.CartwallLEDConfig);
        for (std::size_t s = 0; s < fSwitchCommands.size(); ++s)
            oData.SwitchCommands[s] = fSwitchCommands[s];
    }
    template <class TRemote> void ShowCartwall(const Ref<TRemote>& iRemote)
    {
        ShowCartwall(iRemote->GetCartwallEnabled(), iRemote->GetCartwallButtons());
    }
    template <class TRemote> void TakeCartwall(const Ref<TRemote>& iRemote) const
    {
        iRemote->SetCartwallEnabled(CartwallEnabled());
        if (CartwallButtons() >= 0)
            iRemote->SetCartwallButtons(TLumetraCartwallButtons(CartwallButtons()));
    }

    template <class TLEDs> void LEDsFrom(const TLEDs& iLEDs)
    {
        for (std::size_t s = 0; s < fLEDs.size(); ++s)
            fLEDs[s] = { int(iLEDs[s].Color), iLEDs[s].Blink, int(iLEDs[s].BlinkColor),
                int(iLEDs[s].BlinkSpeed) };
    }
    template <class TLEDs> void LEDsTo(TLEDs& oLEDs) const
    {
        using TColorType = decltype(oLEDs[0].Color);
        using TSpeedType = decltype(oLEDs[0].BlinkSpeed);
        for (std::size_t s = 0; s < fLEDs.size(); ++s)
            oLEDs[s] = { TColorType(fLEDs[s].Color), fLEDs[s].Blink,
                TColorType(fLEDs[s].BlinkColor), TSpeedType(fLEDs[s].Speed) };
    }

    TConsolePlayerConfigs<TLumetraPlayerConfig> fPlayers {};
    std::array<TLEDRow, PlayerStateCount> fLEDs {};
    std::vector<std::array<QString, 2>> fSwitchCommands;
    QStringList fColorList;
    QStringList fBlinkSpeedList;

private:
    void ShowCartwall(bool iEnabled, int iButtons);
    bool CartwallEnabled() const;
    int CartwallButtons() const;
    TLumetraPlayerConfig* SelectedPlayerConfig();
    void ShowLED(int iState);
    void LEDCellChanged(int iRow, int iColumn);
    void SwitchCellChanged(int iRow, int iColumn);
    void PlayerChannelChanged(int iIndex);
    void PlayerOptionChanged();

    int fOptionCount;
    bool fShowing = false;
};
