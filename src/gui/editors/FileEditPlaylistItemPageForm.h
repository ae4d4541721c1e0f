#pragma once

// TFileEditPlaylistItemPageForm: the "Audio File" page of the item properties dialog for
// file items: the file name, the backup and cache file names (kept by the database, read
// only), the maximum age with its alternative file, and the measured audio levels (sample
// peak, true peak, integrated loudness; empty while never measured). "Analyze" measures
// the clone's file on a worker behind a progress window and writes the three levels into
// the clone; the page shows them when the clone reports the change. Main thread.

#include "gui/editors/LinkedEditPlaylistItemPageForm.h"

class QLineEdit;
class QPushButton;

class TFileEditPlaylistItemPageForm : public TLinkedEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "File";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TFileEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    void ItemChange(std::uint32_t iDetails) override;
    void SetDefaultFocus() override;

    // "Analyze": a failure (no analyser, a file that cannot be read) passes on after the
    // button is enabled again; the levels stay as they were.
    void Analyze();

    QLineEdit* edFilename = nullptr;
    QLineEdit* edBackupFilename = nullptr;
    QLineEdit* edMaxAge = nullptr;
    QLineEdit* edMaxAgeFilename = nullptr;
    QLineEdit* edCacheFilename = nullptr;
    QLineEdit* edLevelPeak = nullptr;
    QLineEdit* edLevelTruePeak = nullptr;
    QLineEdit* edLevelLoudness = nullptr;
    QPushButton* btnRescan = nullptr;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void ShowLevels();
};
