/*
 * Builds the recorder's settings dialog and moves values between its widgets and the recorder of
 * the tool window being configured. The constructor only creates widgets; loading fills them from
 * the recorder and saving writes them back. The encoder format is edited in a settings object of
 * the dialog's own, so the format dialog does not work on the recorder's object. Both transfers
 * run the base class step first and leave the recorder part out if the form is of another class.
 */
#include "gui/encoder/AircheckRecorderToolWindowConfigForm.h"

#include "gui/encoder/AircheckRecorderToolWindowForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/GUIEnumSet.h"
#include "gui/framework/GUITools.h"

#include "encoder/AircheckRecorder.h"

#include "audio/BassFileEncoderSettings.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// Sets both the number of entries in the input box and the upper bound when loading.
constexpr int kInputCount = 8;

// Returns a borrowed pointer, since the window owns the recorder. The result is null if iForm is
// null or another kind of tool window, so callers must check it.
TAircheckRecorder* RecorderOf(TBaseToolWindowForm* iForm)
{
    auto* window = qobject_cast<TAircheckRecorderToolWindowForm*>(iForm);
    return window ? &window->Recorder() : nullptr;
}

// Adds a captioned box to the column and returns the form layout inside it, to which the caller
// adds its rows.
QFormLayout* Group(QWidget* iTab, QVBoxLayout* iColumn, const QString& iCaption)
{
    auto* group = new QGroupBox(iCaption, iTab);
    auto* rows = new QFormLayout(group);
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    iColumn->addWidget(group);
    return rows;
}

} // namespace

const TConfigFormClass& TAircheckRecorderToolWindowConfigForm::Class()
{
    // The record is filled once, on the first call. Its parent links store addresses, so the base
    // class record has to outlive this one.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TAircheckRecorderToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        // iObject is the object being configured; ToolWindowFormOf turns it into the form that the
        // constructor expects. The edit context is not used.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TAircheckRecorderToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TAircheckRecorderToolWindowConfigForm::ToolWindowClass()
{
    // The list in braces ties this dialog to the recorder's tool window class.
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TAircheckRecorderToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TAircheckRecorderToolWindowForm::Class() } };
    return sClass;
}

// The widgets hold no recorder values yet; DoLoad supplies them. fEncoderSettings starts as a new
// settings object and takes over the recorder's configuration there too.
TAircheckRecorderToolWindowConfigForm::TAircheckRecorderToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
    , fEncoderSettings(
          static_cast<IBassFileEncoderSettings*>(NewObject<TBassFileEncoderSettings>(iInstance)))
{
    auto* general = new QWidget(fPages);
    general->setObjectName(QStringLiteral("tsGeneral"));
    auto* column = new QVBoxLayout(general);

    QFormLayout* audio = Group(general, column, _("Audio Settings"));
    cbInput = new QComboBox(general);
    cbInput->setObjectName(QStringLiteral("cbInput"));
    // Entries are numbered from 1 while combo box indexes start at 0, hence the shift by one in
    // DoLoad and DoSave.
    for (int i = 1; i <= kInputCount; ++i)
        cbInput->addItem(_("Aircheck Input %1").arg(i));
    audio->addRow(_("Audio input:"), cbInput);
    edSeparation = new QLineEdit(general);
    edSeparation->setObjectName(QStringLiteral("edSeparation"));
    edSeparation->setValidator(new QIntValidator(0, INT_MAX, edSeparation));
    // Ten digits is the length of INT_MAX, 2147483647. This limits only the size of the field; the
    // validator limits the value.
    edSeparation->setMaximumWidth(edSeparation->fontMetrics().horizontalAdvance(u'0') * 10);
    auto* separation = new QHBoxLayout;
    separation->addWidget(edSeparation);
    separation->addWidget(new QLabel(_("seconds of silence between two recordings"), general), 1);
    audio->addRow(_("Separation:"), separation);

    QFormLayout* format = Group(general, column, _("File Format"));
    lblFileFormat = new QLabel(general);
    lblFileFormat->setObjectName(QStringLiteral("lblFileFormat"));
    auto* change = new QPushButton(_("Change..."), general);
    change->setObjectName(QStringLiteral("btnChangeFormat"));
    connect(change, &QPushButton::clicked, this, [this] { ChangeFormat(); });
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(lblFileFormat, 1);
    formatRow->addWidget(change);
    format->addRow(formatRow);

    QFormLayout* file = Group(general, column, _("Filename"));
    edDefaultFolder = new QLineEdit(general);
    edDefaultFolder->setObjectName(QStringLiteral("edDefaultFolder"));
    auto* browse = new QPushButton(QStringLiteral("..."), general);
    browse->setObjectName(QStringLiteral("btnSelectFolder"));
    connect(browse, &QPushButton::clicked, this, [this] { SelectFolder(); });
    file->addRow(_("Output folder:"), FieldWithButton(edDefaultFolder, browse));
    edFilenameFormat = new QLineEdit(general);
    edFilenameFormat->setObjectName(QStringLiteral("edFilenameFormat"));
    file->addRow(_("Filename format:"), edFilenameFormat);
    file->addRow(QString(), new QLabel(_("(extension will be added automatically)"), general));
    column->addStretch(1);
    // Inserting at 0, and at 1 below, puts these tabs ahead of pages the base class may have
    // added.
    fPages->insertTab(0, general, _("General"));

    auto* cue = new QWidget(fPages);
    cue->setObjectName(QStringLiteral("tsCueSheet"));
    auto* cueColumn = new QVBoxLayout(cue);
    cbCueSheetEnabled
        = new QCheckBox(_("Create a cue sheet file including the following item types"), cue);
    cbCueSheetEnabled->setObjectName(QStringLiteral("cbCueSheetEnabled"));
    cueColumn->addWidget(cbCueSheetEnabled);
    // No entries are added here; DoLoad hands the list to ToCheckListBox together with the
    // recorder's selection.
    clbCueSheetItemTypes = new QListWidget(cue);
    clbCueSheetItemTypes->setObjectName(QStringLiteral("clbCueSheetItemTypes"));
    cueColumn->addWidget(clbCueSheetItemTypes);
    fPages->insertTab(1, cue, _("Cue Sheet"));
    // Qt keeps the current page when tabs are inserted before it, so the first tab has to be
    // selected explicitly.
    fPages->setCurrentIndex(0);
    setWindowTitle(_("Configure Aircheck Recorder"));
    resize(520, 460);
}

// Defined here because the header only forward-declares IBassFileEncoderSettings, while releasing
// the reference needs the full type.
TAircheckRecorderToolWindowConfigForm::~TAircheckRecorderToolWindowConfigForm() = default;

// Hands out the working object itself, so a change made through it shows up in what DoSave stores.
Ref<IBassFileEncoderSettings> TAircheckRecorderToolWindowConfigForm::EncoderSettings() const
{
    return fEncoderSettings;
}

void TAircheckRecorderToolWindowConfigForm::ChangeFormat()
{
    const Ref<IInterface> settings(fEncoderSettings);
    const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(fInstance, settings);
    // The summary is refreshed only if an adapter was found and ConfigureObject returned true. The
    // recorder still has its former format until DoSave.
    if (adapter && adapter->ConfigureObject(fInstance, settings, nullptr))
        lblFileFormat->setText(fEncoderSettings->GetSummary());
}

void TAircheckRecorderToolWindowConfigForm::SelectFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, _("Select directory"), edDefaultFolder->text().trimmed());
    // Qt returns an empty string when the user cancels; the folder entered before then stays.
    if (!chosen.isEmpty())
        edDefaultFolder->setText(chosen);
}

void TAircheckRecorderToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    TAircheckRecorder* recorder = RecorderOf(fForm);
    if (!recorder)
        return;
    // Input 3 selects index 2. A number outside 1 to 8 is clamped to the nearest entry, so 0 shows
    // the first input and a later save stores 1.
    cbInput->setCurrentIndex(std::clamp(recorder->GetInputNumber() - 1, 0, kInputCount - 1));
    edSeparation->setText(QString::number(recorder->fSeparation));
    // Copies the configuration instead of sharing the recorder's settings object, which keeps
    // edits apart until saving. The summary below is read from the copy and must follow this line.
    fEncoderSettings->SetConfig(recorder->GetEncoderSettings()->GetConfig());
    lblFileFormat->setText(fEncoderSettings->GetSummary());
    edDefaultFolder->setText(recorder->fDefaultFolder);
    edFilenameFormat->setText(recorder->fFilenameFormat);
    cbCueSheetEnabled->setChecked(recorder->fCueSheetEnabled);
    TGUIEnumSet<TPlaylistItemType>::ToCheckListBox(
        clbCueSheetItemTypes, recorder->fCueSheetItemTypes);
}

void TAircheckRecorderToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    TAircheckRecorder* recorder = RecorderOf(fForm);
    if (!recorder)
        return;
    recorder->SetInputNumber(cbInput->currentIndex() + 1);
    bool ok = false;
    const int separation = edSeparation->text().trimmed().toInt(&ok);
    // An empty field does not convert, and the recorder then keeps its previous separation.
    if (ok)
        recorder->fSeparation = separation;
    // The recorder keeps its own settings object and receives only the configuration, the reverse
    // of the step in DoLoad.
    recorder->GetEncoderSettings()->SetConfig(fEncoderSettings->GetConfig());
    recorder->fDefaultFolder = edDefaultFolder->text();
    recorder->fFilenameFormat = edFilenameFormat->text();
    recorder->fCueSheetEnabled = cbCueSheetEnabled->isChecked();
    recorder->fCueSheetItemTypes
        = TGUIEnumSet<TPlaylistItemType>::FromCheckListBox(clbCueSheetItemTypes);
}
