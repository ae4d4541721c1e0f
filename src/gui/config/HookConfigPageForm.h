#pragma once

// THookConfigPageForm: the page "Miscellaneous\Hooks": the default hook position and the
// files of the hook repository (a row per repository item with a "..." button that picks
// an audio file), on a THookConfigPresenter. Main thread only.

#include "gui/config/SettingsPageControls.h"

#include "gui/framework/BaseConfigPageForm.h"

#include <memory>

class QLineEdit;
class QTableWidget;
class THookConfigPresenter;

class THookConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    THookConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~THookConfigPageForm() override;

    void SaveSettings() override;
    // Opens the file selection for the row's repository item.
    void SelectRepositoryFile(int iRow);

    THookConfigPresenter& Presenter() { return *fPresenter; }
    TPathChooser ChooseAudioFile;

    QLineEdit* edHookStart;
    QLineEdit* edHookDuration;
    QLineEdit* edHookFadeIn;
    QLineEdit* edHookFadeOut;
    QTableWidget* vleRepository;

protected:
    void FormCreate() override;

private:
    std::unique_ptr<THookConfigPresenter> fPresenter;
};
