#pragma once

// TBassMixdownForm: the mixdown window ("Mixdown"). It edits the options of one mixdown of
// its playlist on four pages (the output file with its format and sample rate, the
// included regions, the cue sheet and its item types, the sound processing chain) and
// renders the mix under a progress window on "Start". Its settings live in category
// "preferences", section "Mixdown" (the encoder settings' keys, "Regions", "CueSheet",
// "CueSheetItemTypes", "Samplerate") and the sections "MixdownDSPPlugin0", ...: read when
// the window is made, written when it is freed. At its first show the window asks for the
// output file at once instead of restoring a placement. It can be closed only while
// "Cancel" is enabled (not while a mix runs). Main thread only.

#include "audio/Mixdown.h"

#include "gui/framework/BaseInstanceForm.h"

#include "gui/framework/ModalState.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TConfigObjectListConfigPageForm;

class TBassMixdownForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    // What "Start" runs; RenderMixdown unless a caller (a test) replaces it.
    using TRenderer = std::function<void(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylist>& iItems, QString& ioOutputFilename,
        const Ref<IProgressIndicator>& iProgress, const TMixdownOptions& iOptions)>;

    static const TFormClass& Class();

    TBassMixdownForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist);
    ~TBassMixdownForm() override;

    // Shows the window modally: mrOk after a mix was made.
    TModalResult ShowModal();
    const TMixdownOptions& Options() const { return fMixdownOptions; }
    void SetRenderer(TRenderer iRenderer) { fRenderer = std::move(iRenderer); }

    // The buttons' work.
    void SelectOutputFile();
    void ChangeFormat();
    void Start();

    QTabWidget* pgcPages;
    QLabel* lblFormat;
    QPushButton* btnChangeFormat;
    QLineEdit* edtFilename;
    QPushButton* btnSelectFile;
    QLineEdit* edtSampleRate;
    QListWidget* clbRegions;
    QCheckBox* chkCueSheet;
    QListWidget* clbItemTypes;
    TConfigObjectListConfigPageForm* fDSPPage;
    QPushButton* btnCancel;
    QPushButton* btnStart;

protected:
    // The first show asks for the output file instead.
    void RestorePlacement() override;
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;

private:
    void LoadSettings();
    void SaveSettings();
    void RefreshFormat();
    void RegionsChanged();
    void ItemTypesChanged();

    Ref<IPlaylist> fPlaylist;
    TMixdownOptions fMixdownOptions;
    TModalState* fModal;
    TRenderer fRenderer;
};
