#pragma once

// TPlaybackEditPlaylistItemPageForm: the "Playback" page of the item properties dialog,
// shown for every item: the item's options, its fade duration (shown in milliseconds,
// kept in seconds), amplification, tempo and pitch (the last two only for items that can
// be cued), its timing with the fixed time, the hourly flag and the time frame, and the
// actions run when the item starts and when it stops, each in an embedded action list
// editor over the clone's own lists. Amplification, tempo and pitch reach the clone as
// they are edited; the rest on commit. A file item can be normalized from here when a
// loudness analyser is registered. What it shows of the item and writes back is the
// presenter's (TPlaybackPagePresenter). Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class TEditActionListForm;

class TPlaybackEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "Playback";
    static constexpr int kPriority = 2;
    static const TFormClass& Class();

    TPlaybackEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TPlaybackEditPlaylistItemPageForm() override;

    bool SupportsItem(const Ref<IPlaylistItem>&, const Ref<IPlaylistItemMetadata>&) override
    {
        return true;
    }
    void ItemChange(std::uint32_t iDetails) override;
    void SetDefaultFocus() override;
    // Enables the fixed time, "hourly" and the time frame as the chosen timing needs them.
    void TimingChanged();
    // Normalizes the clone behind a progress window.
    void Normalize();

    QListWidget* clbOptions;
    QGroupBox* gbSettings;
    QSpinBox* edFadeDuration;
    QDoubleSpinBox* edAmplification;
    QDoubleSpinBox* edTempo;
    QDoubleSpinBox* edPitch;
    QPushButton* btnNormalize;
    QComboBox* cbTiming;
    QTimeEdit* dtpFixTime;
    QCheckBox* cbHourlyFixedTime;
    QLineEdit* edFixTimeFrame;
    TEditActionListForm* fStartActionsForm;
    TEditActionListForm* fStopActionsForm;

protected:
    void DoLoad() override;
    void DoSave() override;
    void DoRelease() override;

private:
    void ShowTempoAndPitch(bool iCueable, double iTempo, double iPitch);

    Ref<IInterface> fLoudnessAnalyzer;
    bool fLoading = false;
};
