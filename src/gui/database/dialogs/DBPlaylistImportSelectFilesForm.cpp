/*
 * Gathers the user's choices for a playlist import into one TDBPlaylistImportSelection that the
 * form owns. The constructor builds the controls, loads the stored choices and only then copies
 * them into the controls. Afterwards the data flows back at two moments: files and format reach
 * fSelection as soon as the file dialog is accepted, while file style and hour split stay in the
 * controls until OK. Combo box positions serve directly as enum values in both directions.
 */
#include "gui/database/dialogs/DBPlaylistImportSelectFilesForm.h"

#include "gui/database/dialogs/DBPlaylistContentsImport.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "playlist/BatchPlaylistSplitter.h"

#include "core/FileRoutines.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const TFormClass& DBPlaylistImportSelectFilesFormClass()
{
    // Built on the first call and kept for the whole run, because the base constructor is handed
    // its address.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBPlaylistImportSelectFiles");
        return c;
    }();
    return sClass;
}

} // namespace

TDBPlaylistImportSelectFilesForm::TDBPlaylistImportSelectFilesForm(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBPlaylistImportSelectFilesFormClass())
    , fSelection(std::make_unique<TDBPlaylistImportSelection>(iInstance))
{
    setObjectName(QStringLiteral("DBPlaylistImportSelectFilesForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Import Playlist Contents"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* filesRow = new QHBoxLayout;
    lbFiles = new QListWidget(this);
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    btnSelectFiles = new QPushButton(_("Select..."), this);
    btnSelectFiles->setObjectName(QStringLiteral("btnSelectFiles"));
    filesRow->addWidget(lbFiles, 1);
    filesRow->addWidget(btnSelectFiles, 0, Qt::AlignTop);
    form->addRow(_("Files:"), filesRow);
    lblFileFormat = new QLabel(this);
    lblFileFormat->setObjectName(QStringLiteral("lblFileFormat"));
    form->addRow(_("File format:"), lblFileFormat);
    cbImportStyle = new QComboBox(this);
    cbImportStyle->setObjectName(QStringLiteral("cbImportStyle"));
    // The entries must stand in the order of the enum's values, counted from 0, since the index is
    // cast to the enum and back.
    for (const TPlaylistImportStyle style : { isDay, isHour, isBlock })
        cbImportStyle->addItem(TDBPlaylistImportSelection::StyleCaption(style));
    form->addRow(_("File style:"), cbImportStyle);
    auto* splitRow = new QHBoxLayout;
    cbHourSplitMode = new QComboBox(this);
    cbHourSplitMode->setObjectName(QStringLiteral("cbHourSplitMode"));
    for (int m = smAutomatic; m <= smExactTitleRemove; ++m)
        cbHourSplitMode->addItem(
            TBatchPlaylistSplitter::ModeCaption(static_cast<TPlaylistSplitMode>(m)));
    edHourSplitParameter = new QLineEdit(this);
    edHourSplitParameter->setObjectName(QStringLiteral("edHourSplitParameter"));
    splitRow->addWidget(cbHourSplitMode);
    splitRow->addWidget(edHourSplitParameter, 1);
    form->addRow(_("Split hour by:"), splitRow);
    layout->addLayout(form, 1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    // Stays disabled until btnSelectFilesClick has put at least one file into the list.
    btnOk->setEnabled(false);
    resize(560, 360);

    // Has to come after the combo boxes are filled: setting an index on an empty combo box selects
    // nothing.
    fSelection->Load();
    cbImportStyle->setCurrentIndex(static_cast<int>(fSelection->Style));
    cbHourSplitMode->setCurrentIndex(static_cast<int>(fSelection->HourSplitMode));
    edHourSplitParameter->setText(fSelection->HourSplitParameter);

    connect(btnSelectFiles, &QPushButton::clicked, this, [this] { btnSelectFilesClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
}

// Defined here, where TDBPlaylistImportSelection is a complete type; the header only declares it,
// and unique_ptr needs the full type to delete it.
TDBPlaylistImportSelectFilesForm::~TDBPlaylistImportSelectFilesForm() = default;

void TDBPlaylistImportSelectFilesForm::btnSelectFilesClick()
{
    TFileDialogRequest request;
    request.Title = _("Select Files");
    request.Filter = fSelection->Filter();
    // Passed on as stored, even beyond the entries.
    request.FilterIndex = fSelection->FilterIndex;
    request.Multiple = true;
    request.Folder = DefaultDialogFolder(Instance(), ddOpenPlaylist);
    const TFileDialogResult chosen = RunFileDialog(request);
    // A cancelled dialog leaves the earlier files, format and list untouched, so OK stays enabled
    // if files were chosen before.
    if (chosen.Accepted && !chosen.Files.isEmpty()) {
        fSelection->Filenames = chosen.Files;
        fSelection->FilterIndex = chosen.FilterIndex;
        lbFiles->clear();
        lbFiles->addItems(chosen.Files);
        lblFileFormat->setText(fSelection->FormatDescription(chosen.FilterIndex));
    }
    btnOk->setEnabled(lbFiles->count() > 0);
}

void TDBPlaylistImportSelectFilesForm::btnOkClick()
{
    // Files and filter index are already in fSelection. Storing comes before closing, so the
    // caller finds the selection complete; Cancel skips all of this and writes nothing to the
    // preferences.
    fSelection->Style = static_cast<TPlaylistImportStyle>(cbImportStyle->currentIndex());
    fSelection->HourSplitMode = static_cast<TPlaylistSplitMode>(cbHourSplitMode->currentIndex());
    fSelection->HourSplitParameter = edHourSplitParameter->text();
    fSelection->Store();
    EndModal(true);
}
