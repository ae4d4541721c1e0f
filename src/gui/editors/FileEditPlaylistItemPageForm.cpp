/*
 * Builds the page for file items and moves values between its fields and the item. The four file
 * name fields are tied to item properties by name through fLinks and left to the linked base
 * class, while the maximum age is converted by hand in DoLoad and DoSave, after the base has run.
 * The levels go one way only: Analyze stores measured values in the item and ShowLevels reads them
 * back for display.
 */
#include "gui/editors/FileEditPlaylistItemPageForm.h"

#include "gui/framework/ProgressFormIndicator.h"

#include "audio/intf/AudioPurpose.h"
#include "audio/intf/FileDataIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceServicesIntf.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Hands the new edit back through oEdit, which the constructor binds to a member. Group, layout
// and edit belong to Qt's parent chain, so nobody deletes them by hand.
QGroupBox* FileGroup(QWidget* iParent, const QString& iCaption, QLineEdit*& oEdit, bool iReadOnly)
{
    auto* group = new QGroupBox(iCaption, iParent);
    auto* layout = new QVBoxLayout(group);
    oEdit = new QLineEdit(group);
    oEdit->setReadOnly(iReadOnly);
    layout->addWidget(oEdit);
    return group;
}

// Exactly -1000 stands for a level without a measurement and shows as an empty field; -14.26 shows
// as "-14.3".
QString LevelText(double iLevel)
{
    return iLevel == -1000 ? QString() : QString::asprintf("%.1f", iLevel);
}

} // namespace

// The constructor passes the address of this object to the base class, so it has to be a static
// that outlives the pages.
const TFormClass& TFileEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TFileEditPlaylistItemPageForm>("Audio File");
    return sClass;
}

TFileEditPlaylistItemPageForm::TFileEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TLinkedEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_("Audio File"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FileGroup(this, _("Filename/URL"), edFilename, false));
    layout->addWidget(FileGroup(
        this, _("Backup Filename (managed automatically by database)"), edBackupFilename, true));

    auto* maxAge = new QGroupBox(_("Maximum Age"), this);
    auto* maxAgeLayout = new QFormLayout(maxAge);
    edMaxAge = new QLineEdit(maxAge);
    // The upper limit still fits a 32-bit integer, so digits the validator accepts cannot overflow
    // in DoSave.
    edMaxAge->setValidator(new QIntValidator(0, 999999999, edMaxAge));
    edMaxAge->setMaximumWidth(120);
    maxAgeLayout->addRow(_("Max. age (minutes):"), edMaxAge);
    edMaxAgeFilename = new QLineEdit(maxAge);
    maxAgeLayout->addRow(_("Alternative Filename:"), edMaxAgeFilename);
    auto* explanation = new QLabel(
        _("Player will refuse to load/play the file when the specified file is older than the "
          "number of minutes. Enter an alternative filename to check a different file than "
          "the original file of this playlist item."),
        maxAge);
    explanation->setWordWrap(true);
    maxAgeLayout->addRow(explanation);
    layout->addWidget(maxAge);

    layout->addWidget(FileGroup(
        this, _("Cache Filename (managed automatically by database)"), edCacheFilename, true));

    auto* levels = new QGroupBox(_("Audio Levels"), this);
    auto* levelsLayout = new QHBoxLayout(levels);
    // Each pair holds the address of a member pointer, so the assignment through edit fills the
    // member itself and not a copy.
    for (auto [edit, caption] :
        { std::pair { &edLevelPeak, _("Peak:") }, std::pair { &edLevelTruePeak, _("True Peak:") },
            std::pair { &edLevelLoudness, _("R128 Loudness:") } }) {
        levelsLayout->addWidget(new QLabel(caption, levels));
        *edit = new QLineEdit(levels);
        (*edit)->setReadOnly(true);
        (*edit)->setMaximumWidth(80);
        levelsLayout->addWidget(*edit);
    }
    levelsLayout->addStretch(1);
    btnRescan = new QPushButton(_("Analyze"), levels);
    levelsLayout->addWidget(btnRescan);
    layout->addWidget(levels);
    layout->addStretch(1);

    // The table copies the pointers, so it must be filled after the edits are created. The maximum
    // age is left out because 0 and an empty text have to be converted into each other.
    fLinks = { { edFilename, { QStringLiteral("Filename"), {}, {} } },
        { edBackupFilename, { QStringLiteral("BackupFilename"), {}, {} } },
        { edMaxAgeFilename, { QStringLiteral("MaxAgeFilename"), {}, {} } },
        { edCacheFilename, { QStringLiteral("CacheFilename"), {}, {} } } };

    // An exception must not leave a slot and run into Qt's event loop, so it ends here as a
    // message. By then Analyze has unwound and the button is enabled again.
    connect(btnRescan, &QPushButton::clicked, this, [this] {
        try {
            Analyze();
        } catch (const std::exception& e) {
            QMessageBox::warning(this, _("Analyze"), QString::fromUtf8(e.what()));
        }
    });
}

bool TFileEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return iItem && iItem->AsFile();
}

void TFileEditPlaylistItemPageForm::SetDefaultFocus()
{
    edFilename->setFocus();
}

// Needs fItem to be set. A maximum age of 0 appears as an empty field, which DoSave turns back
// into 0.
void TFileEditPlaylistItemPageForm::DoLoad()
{
    TLinkedEditPlaylistItemPageForm::DoLoad();
    const Ref<IFilePlaylistItem> file = fItem->AsFile();
    const std::int32_t maxAge = file ? file->GetMaxAge() : 0;
    edMaxAge->setText(maxAge == 0 ? QString() : QString::number(maxAge));
    ShowLevels();
}

void TFileEditPlaylistItemPageForm::DoSave()
{
    TLinkedEditPlaylistItemPageForm::DoSave();
    if (const Ref<IFilePlaylistItem> file = fItem->AsFile()) {
        bool ok = false;
        // Empty text makes toInt fail, and that is how clearing the field stores 0.
        const int maxAge = edMaxAge->text().trimmed().toInt(&ok);
        file->SetMaxAge(ok ? maxAge : 0);
    }
}

// Refreshes on every change whatever its details; ShowLevels only reads from the item, so it sets
// off no further change.
void TFileEditPlaylistItemPageForm::ItemChange(std::uint32_t)
{
    ShowLevels();
}

// May run without an item or with one that is no file; all three fields are then emptied.
void TFileEditPlaylistItemPageForm::ShowLevels()
{
    const Ref<IFilePlaylistItem> file = fItem ? fItem->AsFile() : Ref<IFilePlaylistItem>();
    edLevelPeak->setText(file ? LevelText(file->GetLevel(ltPeak)) : QString());
    edLevelTruePeak->setText(file ? LevelText(file->GetLevel(ltTruePeak)) : QString());
    edLevelLoudness->setText(file ? LevelText(file->GetLevel(ltLoudness)) : QString());
}

void TFileEditPlaylistItemPageForm::Analyze()
{
    const Ref<IFilePlaylistItem> file = fItem ? fItem->AsFile() : Ref<IFilePlaylistItem>();
    if (!file)
        return;
    // The destructor enables the button on every way out: the early returns, a run that was not
    // completed, and an exception.
    struct TEnable {
        QPushButton* Button;
        ~TEnable() { Button->setEnabled(true); }
    } enable { btnRescan };
    btnRescan->setEnabled(false);
    const Ref<ILoudnessAnalyzer> analyzer = Supports<ILoudnessAnalyzer>(
        InstanceFactory(Instance())->CreateObject(ILoudnessAnalyzer::IID, 0));
    if (!analyzer)
        return;
    const Ref<IFileData> fileData = file->CreateFileData(apAnalyze);
    // The work passed to Run captures these locals by reference, so they must live until the
    // worker is done with them.
    TLoudnessInfo info;
    TProgressFormIndicator progress(Instance(), _("Analyze"), false, acAlways, window());
    // The file is read and measured on the progress window's worker.
    if (!progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            analyzer->AnalyzeFile(fileData, info, iProgress);
        }))
        return;
    // Reached only when Run returned true. The levels are stored here, after the run and outside
    // the worker's function, so a run that did not complete leaves the former three untouched.
    file->SetLevel(ltPeak, info.Levels[ltPeak]);
    file->SetLevel(ltTruePeak, info.Levels[ltTruePeak]);
    file->SetLevel(ltLoudness, info.Levels[ltLoudness]);
    ShowLevels();
}
