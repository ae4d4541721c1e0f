/*
 * Edits an aircheck connection through two kinds of controls. Those passed to Bind are tied to a
 * property by name and are not read or written by DoLoad and DoSave here. The encoder format and
 * the cue sheet item types are carried over by hand in those two methods. The format is edited on
 * a private settings object, filled in DoLoad, changed by ChangeFormat and copied back in DoSave,
 * so the connection's own settings stay untouched until saving.
 */
#include "gui/config/encoder/AircheckEncoderConnectionConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/GUIEnumSet.h"

#include "encoder/AircheckEncoderConnection.h"

#include "audio/BassFileEncoderSettings.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

const TConfigFormClass& TAircheckEncoderConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TAircheckEncoderConnectionConfigForm>(
        "TAircheckEncoderConnectionConfigForm", TBaseEncoderConnectionConfigForm::Class(),
        { IAircheckEncoderConnection::IID });
    return sClass;
}

// A derived form passes its own class in iClass; with null the form registers as this one. The
// private encoder settings are created here, so EncoderSettings returns an object even before
// DoLoad has run.
TAircheckEncoderConnectionConfigForm::TAircheckEncoderConnectionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseEncoderConnectionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
    , fEncoderSettings(
          static_cast<IBassFileEncoderSettings*>(NewObject<TBassFileEncoderSettings>(iInstance)))
{
    QFormLayout* general = AddTab(_("General"), 0);
    // The page just added at index 0 becomes the parent of the controls below, so this lookup has
    // to follow AddTab directly.
    QWidget* tab = pgcPages->widget(0);
    edDirectory = new QLineEdit(tab);
    edDirectory->setObjectName(QStringLiteral("edDirectory"));
    Bind(edDirectory, QStringLiteral("Directory"));
    auto* browse = new QPushButton(QStringLiteral("..."), tab);
    browse->setObjectName(QStringLiteral("btnSelectDirectory"));
    // Caps the button at four times the width of its caption, measured in the current font, so
    // that it stays small next to the edit at other font sizes too.
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 4);
    connect(browse, &QPushButton::clicked, this, [this] { SelectDirectory(); });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(edDirectory, 1);
    folderRow->addWidget(browse);
    general->addRow(_("Output folder:"), folderRow);
    edFilenameFormat = new QLineEdit(tab);
    edFilenameFormat->setObjectName(QStringLiteral("edFilenameFormat"));
    Bind(edFilenameFormat, QStringLiteral("FilenameFormat"));
    general->addRow(_("Filename format:"), edFilenameFormat);
    general->addRow(QString(), new QLabel(_("(extension will be added automatically)"), tab));
    lblFileFormat = new QLabel(tab);
    lblFileFormat->setObjectName(QStringLiteral("lblFileFormat"));
    btnChangeFormat = new QPushButton(_("Change..."), tab);
    btnChangeFormat->setObjectName(QStringLiteral("btnChangeFormat"));
    connect(btnChangeFormat, &QPushButton::clicked, this, [this] { ChangeFormat(); });
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(lblFileFormat, 1);
    formatRow->addWidget(btnChangeFormat);
    general->addRow(_("File format:"), formatRow);
    udSplitDuration = new QSpinBox(tab);
    udSplitDuration->setObjectName(QStringLiteral("udSplitDuration"));
    // Zero is a legal value and means no splitting, as the label says; 90 would start a new file
    // after 90 minutes.
    udSplitDuration->setRange(0, 100000);
    Bind(udSplitDuration, QStringLiteral("SplitDuration"));
    auto* splitRow = new QHBoxLayout;
    splitRow->addWidget(
        new QLabel(_("Number of minutes after which a new file is started (0=disable):"), tab));
    splitRow->addWidget(udSplitDuration);
    splitRow->addStretch(1);
    general->addRow(splitRow);

    auto* cue = new QWidget(pgcPages);
    auto* cueLayout = new QVBoxLayout(cue);
    cbCueSheetEnabled
        = new QCheckBox(_("Create a cue sheet file including the following item types"), cue);
    cbCueSheetEnabled->setObjectName(QStringLiteral("cbCueSheetEnabled"));
    Bind(cbCueSheetEnabled, QStringLiteral("CueSheetEnabled"));
    cueLayout->addWidget(cbCueSheetEnabled);
    clbCueSheetItemTypes = new QListWidget(cue);
    clbCueSheetItemTypes->setObjectName(QStringLiteral("clbCueSheetItemTypes"));
    cueLayout->addWidget(clbCueSheetItemTypes);
    // Inserted at index 1 to follow General directly, ahead of whatever tabs the base class has
    // put there. The first tab is then made current, whichever one was so before.
    pgcPages->insertTab(1, cue, _("Cue Sheet"));
    pgcPages->setCurrentIndex(0);
}

TAircheckEncoderConnectionConfigForm::~TAircheckEncoderConnectionConfigForm() = default;

Ref<IBassFileEncoderSettings> TAircheckEncoderConnectionConfigForm::EncoderSettings() const
{
    return fEncoderSettings;
}

// Creates the typed folder first so that the chooser can open in it; the folder stays on disk even
// when the chooser is cancelled. An empty edit skips this step, since there is no path to make.
// Cancelling returns an empty string, which leaves the edit as it was.
void TAircheckEncoderConnectionConfigForm::SelectDirectory()
{
    const QString folder = edDirectory->text().trimmed();
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    const QString chosen = QFileDialog::getExistingDirectory(this, _("Select directory"), folder);
    if (!chosen.isEmpty())
        edDirectory->setText(chosen);
}

void TAircheckEncoderConnectionConfigForm::ChangeFormat()
{
    // The adapter is looked up for the private settings object, so the format dialog works on that
    // one and not on the connection. The summary is refreshed only when the dialog reports
    // success; with no adapter nothing happens.
    const Ref<IInterface> settings(fEncoderSettings);
    const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), settings);
    if (adapter && adapter->ConfigureObject(Instance(), settings, nullptr))
        lblFileFormat->setText(fEncoderSettings->GetSummary());
}

void TAircheckEncoderConnectionConfigForm::DoLoad()
{
    TBaseEncoderConnectionConfigForm::DoLoad();
    Ref<IAircheckEncoderConnection> connection
        = Supports<IAircheckEncoderConnection>(EditedObject());
    // An edited object without this interface leaves the format and the list as they are; the base
    // class has done its loading by then.
    if (!connection)
        return;
    // Copies the configuration into the private object instead of taking over the reference.
    // Sharing the connection's object would let ChangeFormat alter it before the user saves. The
    // summary is read after the copy, so it describes the loaded format.
    fEncoderSettings->SetConfig(connection->GetEncoderSettings()->GetConfig());
    lblFileFormat->setText(fEncoderSettings->GetSummary());
    TGUIEnumSet<TPlaylistItemType>::ToCheckListBox(
        clbCueSheetItemTypes, connection->GetCueSheetItemTypes());
}

// Mirrors DoLoad: the base class saves first, then the private format and the checked item types
// go to the connection. What ChangeFormat altered reaches the connection here and nowhere else in
// this class.
void TAircheckEncoderConnectionConfigForm::DoSave()
{
    TBaseEncoderConnectionConfigForm::DoSave();
    Ref<IAircheckEncoderConnection> connection
        = Supports<IAircheckEncoderConnection>(EditedObject());
    if (!connection)
        return;
    // Writes into the connection's existing settings object rather than replacing it, so the
    // private copy stays separate and can be edited further after Apply.
    connection->GetEncoderSettings()->SetConfig(fEncoderSettings->GetConfig());
    connection->SetCueSheetItemTypes(
        TGUIEnumSet<TPlaylistItemType>::FromCheckListBox(clbCueSheetItemTypes));
}
