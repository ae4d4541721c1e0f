#pragma once

// TFuzzyCompareFilenamesForm: "Compare Filenames", the dialog that pairs new files with
// missing ones by the similarity of their file names (db/sync/FileNameMatcher.h). The
// slider sets the largest edit distance accepted (0 to 10); the pairs and the files left
// over on either side are shown, and OK (possible with at least one pair) hands the pairs
// to the caller. Each position of the slider is computed afresh under a progress window
// "Calculating..." whose work runs off the main thread; cancelling it keeps the pairs shown
// and puts the slider back to their distance. Modal through ShowModal (the base's loop);
// it works on the storage window's access. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "db/sync/FileNameMatcher.h"

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

class TFuzzyCompareFilenamesForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TFuzzyCompareFilenamesForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance, const QStringList& iLeftFilenames,
        const QStringList& iRightFilenames);
    ~TFuzzyCompareFilenamesForm() override;

    // The pairs shown (left index, right index), ascending by the left index.
    const std::vector<TFileNameMatch>& Matches() const { return fMatches; }
    // Computes the pairs for the slider's position and shows them.
    void FindMatches();

    QListWidget* lbMatches;
    QListWidget* lbLeftRest;
    QListWidget* lbRightRest;
    QSlider* tbAccuracy;
    QLabel* lblAccuracy;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    void FillLists();

    TFileNameMatcher fMatcher;
    std::vector<TFileNameMatch> fMatches;
    int fShownDistance = -1;
    bool fComputing = false;
};
