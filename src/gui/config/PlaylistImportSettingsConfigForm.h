#pragma once

// TPlaylistImportSettingsConfigForm: "Configure Playlist Import", the dialog of playlist
// import settings: the source ("File" or one of the factory's external import sources,
// each configured in its own dialog), and for files their format, style, how hours and
// blocks are split, where they are and the import tasks for files the system does not
// know yet. The file groups are enabled only with "File". The external source's settings
// are kept on the form until OK or Apply hands them to the settings; switching to "File"
// keeps them. Main thread only.

#include "gui/framework/BaseConfigForm.h"
#include "gui/widgets/LinkTo.h"

#include <functional>

class IConfigValues;
class IFactoryClass;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TPlaylistImportSettingsConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IPlaylistImportSettings.
    static const TConfigFormClass& Class();

    TPlaylistImportSettingsConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TPlaylistImportSettingsConfigForm() override;

    void btnExtConfigClick();
    void cbExtSourceChange();
    void btnSelectSourceFolderClick();

    const Ref<IConfigValues>& ExtConfig() const { return fExtConfig; }

    // The external source's own dialog (true for OK) and the folder question (empty for
    // Cancel); tests put their own here.
    std::function<bool(const Ref<IInterface>& iSource)> ConfigureSource;
    std::function<QString(const QString& iStart)> ChooseFolder;

    QGroupBox* gbSource;
    QComboBox* cbExtSource;
    QPushButton* btnExtConfig;
    QGroupBox* gbFileFormat;
    QComboBox* cbFileFormat;
    QComboBox* cbImportStyle;
    QComboBox* cbHourSplitMode;
    QLineEdit* edHourSplitParameter;
    QComboBox* cbBlockSplitMode;
    QLineEdit* edBlockSplitParameter;
    QGroupBox* gbFileLocation;
    QLineEdit* edSourceFolder;
    QLineEdit* edFilenameFormat;
    QGroupBox* gbFileImportTasks;
    QListWidget* clbFileImportTasks;

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    void UpdateEnabling();

    QList<Ref<IFactoryClass>> fExtSourceClasses;
    QList<Ref<IFactoryClass>> fFileFormats;
    Ref<IConfigValues> fExtConfig;
    QList<TLinkTo> fLinks;
};
