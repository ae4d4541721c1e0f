#include "gui/config/SettingsConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/SettingsConfigPresenter.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

const TConfigPageClass& TSettingsConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TSettingsConfigPageForm>(
        "TSettingsConfigPageForm", "Settings", "Miscellaneous\\Settings", true);
    return sClass;
}

TSettingsConfigPageForm::TSettingsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    ChooseIconFolder = FolderChooser(this, _("Central Folder for Icon Files"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* settings = new QGroupBox(_("Settings"), pnlMain);
    auto* form = new QFormLayout(settings);
    edFadeOutDuration = NewNumberBox(settings, "edFadeOutDuration", 0, 32000, 100);
    edFadeOutDuration->setSuffix(QStringLiteral(" ms"));
    form->addRow(_("Default automation fade time:"), edFadeOutDuration);
    edEndMonDuration = NewNumberBox(settings, "edEndMonDuration", 0, 32000);
    edEndMonDuration->setSuffix(QStringLiteral(" s"));
    form->addRow(_("End Mon duration:"), edEndMonDuration);
    cbPriorityClass = new QComboBox(settings);
    cbPriorityClass->setObjectName(QStringLiteral("cbPriorityClass"));
    cbPriorityClass->addItems(TSettingsConfigPresenter::PriorityCaptions());
    form->addRow(_("Process priority:"), cbPriorityClass);
    edRecycleBinSize = NewNumberBox(settings, "edRecycleBinSize", 0, 32767);
    form->addRow(_("Recycle bin size (0 = unlimited):"), edRecycleBinSize);
    edDatabaseSearchMinChars = NewNumberBox(settings, "edDatabaseSearchMinChars", 0, 32767);
    form->addRow(_("Minimum number of characters for search:"), edDatabaseSearchMinChars);
    edDatabaseSearchLimit = NewNumberBox(settings, "edDatabaseSearchLimit", 0, 32767, 100);
    form->addRow(_("Maximum number of search results (0 = unlimited):"), edDatabaseSearchLimit);
    cbAutoUpdateEnabled = new QCheckBox(_("Automatically check for updates"), settings);
    cbAutoUpdateEnabled->setObjectName(QStringLiteral("cbAutoUpdateEnabled"));
    form->addRow(cbAutoUpdateEnabled);
    layout->addWidget(settings);

    QGroupBox* group = NewGroup(pnlMain, layout, _("Format for Custom Text Playlist Export"));
    edCustomTextPlaylistExportFormat = NewLineEdit(group, "edCustomTextPlaylistExportFormat");
    group->layout()->addWidget(edCustomTextPlaylistExportFormat);
    group = NewGroup(pnlMain, layout, _("Central Folder for Icon Files"));
    edIconFolder = NewPathRow(
        group, static_cast<QVBoxLayout*>(group->layout()), "edIconFolder", &ChooseIconFolder);
    group = NewGroup(pnlMain, layout, _("Filename Format for File Export"));
    edExportFilenameFormat = NewLineEdit(group, "edExportFilenameFormat");
    group->layout()->addWidget(edExportFilenameFormat);
    layout->addStretch(1);
}

TSettingsConfigPageForm::~TSettingsConfigPageForm() = default;

void TSettingsConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    fPresenter = std::make_unique<TSettingsConfigPresenter>(Instance());
    const TSettingsConfigValues& v = fPresenter->Values;
    edFadeOutDuration->setValue(v.FadeOutDurationMs);
    edEndMonDuration->setValue(v.EndMonDuration);
    cbPriorityClass->setCurrentIndex(v.PriorityClass);
    edRecycleBinSize->setValue(v.RecycleBinSize);
    edDatabaseSearchMinChars->setValue(v.DatabaseSearchMinChars);
    edDatabaseSearchLimit->setValue(v.DatabaseSearchLimit);
    edCustomTextPlaylistExportFormat->setText(v.CustomTextPlaylistExportFormat);
    edIconFolder->setText(v.IconFolder);
    edExportFilenameFormat->setText(v.ExportFilenameFormat);
    cbAutoUpdateEnabled->setChecked(v.AutoUpdateEnabled);
}

void TSettingsConfigPageForm::ReadControls()
{
    TSettingsConfigValues& v = fPresenter->Values;
    v.FadeOutDurationMs = edFadeOutDuration->value();
    v.EndMonDuration = edEndMonDuration->value();
    v.PriorityClass = cbPriorityClass->currentIndex();
    v.RecycleBinSize = edRecycleBinSize->value();
    v.DatabaseSearchMinChars = edDatabaseSearchMinChars->value();
    v.DatabaseSearchLimit = edDatabaseSearchLimit->value();
    v.CustomTextPlaylistExportFormat = edCustomTextPlaylistExportFormat->text();
    v.IconFolder = edIconFolder->text();
    v.ExportFilenameFormat = edExportFilenameFormat->text();
    v.AutoUpdateEnabled = cbAutoUpdateEnabled->isChecked();
}

void TSettingsConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    ReadControls();
    fPresenter->Apply();
}

void TSettingsConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    ReadControls();
    fPresenter->Save();
}
