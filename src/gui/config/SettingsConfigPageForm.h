#pragma once

// TSettingsConfigPageForm: the page "Miscellaneous\Settings", also offered while the
// program runs: the default automation fade and end-monitor times, the process priority,
// the recycle bin's size, the database search limits, the custom text export format, the
// central icon folder, the export file name format and the automatic update check, on a
// TSettingsConfigPresenter. Main thread only.

#include "gui/config/SettingsPageControls.h"

#include "gui/framework/BaseConfigPageForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TSettingsConfigPresenter;

class TSettingsConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TSettingsConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TSettingsConfigPageForm() override;

    void ApplySettings() override;
    void SaveSettings() override;

    TSettingsConfigPresenter& Presenter() { return *fPresenter; }
    TPathChooser ChooseIconFolder;

    QSpinBox* edFadeOutDuration;
    QSpinBox* edEndMonDuration;
    QComboBox* cbPriorityClass;
    QSpinBox* edRecycleBinSize;
    QSpinBox* edDatabaseSearchMinChars;
    QSpinBox* edDatabaseSearchLimit;
    QLineEdit* edCustomTextPlaylistExportFormat;
    QLineEdit* edIconFolder;
    QLineEdit* edExportFilenameFormat;
    QCheckBox* cbAutoUpdateEnabled;

protected:
    void FormCreate() override;

private:
    void ReadControls();

    std::unique_ptr<TSettingsConfigPresenter> fPresenter;
};
