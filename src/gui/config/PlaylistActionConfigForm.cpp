/*
 * Extends the base file action form with three controls and moves their values between the screen
 * and an IPlaylistAction. The constructor creates the controls and their rows, DoLoad shows what
 * the action holds, and DoSave writes it back. Both run the base class's part first and stop after
 * it when the edited object does not support IPlaylistAction. The format list carries importer
 * class IDs as item data, so loading and saving go by ID and not by row number.
 */
#include "gui/config/PlaylistActionConfigForm.h"

#include "gui/framework/GUIEnumSet.h"

#include "playout/actions/PlayoutActionsIntf.h"

#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceObjectIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>

namespace {

// The tasks the form offers: every one a file import can run.
constexpr TFileImportTasks kOfferedTasks { fitQMD, fitTags, fitNativeTags, fitDuration, fitTilde,
    fitAutoCue, fitLoudness, fitNormalize, fitDatabaseLookup, fitUnpackPlaylists, fitAutoSaveQMD };

} // namespace

const TConfigFormClass& TPlaylistActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TPlaylistActionConfigForm>(
        "TPlaylistActionConfigForm", TBaseFileActionConfigForm::Class(), { IPlaylistAction::IID });
    return sClass;
}

// A derived form passes its own iClass; with null the base class gets the description from
// Class().
TPlaylistActionConfigForm::TPlaylistActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseFileActionConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    cbFileFormat = new QComboBox(tsGeneral);
    cbFileFormat->setObjectName(QStringLiteral("cbFileFormat"));
    // Row 0 carries an empty ID. DoSave stores that for the automatic choice, and DoLoad starts
    // its search at row 1 because of it.
    cbFileFormat->addItem(_("(automatic)"), QString());
    if (const Ref<IFactory> factory = InstanceFactory(iInstance))
        for (const Ref<IFactoryClass>& importer : factory->GetClasses(IPlaylistImporter::IID))
            cbFileFormat->addItem(importer->GetClassDescription(), importer->GetClassID());
    loGeneral->addRow(_("File Format"), cbFileFormat);

    clbFileImportTasks = new QListWidget(tsGeneral);
    clbFileImportTasks->setObjectName(QStringLiteral("clbFileImportTasks"));
    TGUIEnumSet<TFileImportTask>::ToCheckListBoxFiltered(
        clbFileImportTasks, TFileImportTasks(), kOfferedTasks);
    loGeneral->addRow(_("Import Tasks for Unknown Files"), clbFileImportTasks);

    clbPlaylistOptions = new QListWidget(tsGeneral);
    clbPlaylistOptions->setObjectName(QStringLiteral("clbPlaylistOptions"));
    // Must come before the height is set, since sizeHintForRow(0) gives -1 for a list without
    // rows. With a row of 18 pixels and a frame of 1 the limit is 18 * 2 + 2 * 1 = 38.
    TGUIEnumSet<TPlaylistActionOption>::ToCheckListBox(
        clbPlaylistOptions, TPlaylistActionOptions());
    // One option: no room for more rows.
    clbPlaylistOptions->setMaximumHeight(
        clbPlaylistOptions->sizeHintForRow(0) * 2 + 2 * clbPlaylistOptions->frameWidth());
    loGeneral->addRow(_("Options"), clbPlaylistOptions);
}

void TPlaylistActionConfigForm::DoLoad()
{
    TBaseFileActionConfigForm::DoLoad();
    const Ref<IPlaylistAction> action = Supports<IPlaylistAction>(EditedObject());
    if (!action)
        return;
    int format = 0;
    const QString stored = action->GetFileFormat();
    // An empty stored ID skips the loop and leaves row 0. IDs are compared without regard to case,
    // and the first match wins.
    for (int i = 1; i < cbFileFormat->count() && !stored.isEmpty(); ++i)
        if (cbFileFormat->itemData(i).toString().compare(stored, Qt::CaseInsensitive) == 0) {
            format = i;
            break;
        }
    cbFileFormat->setCurrentIndex(format);
    TGUIEnumSet<TFileImportTask>::ToCheckListBoxFiltered(
        clbFileImportTasks, action->GetFileImportTasks(), kOfferedTasks);
    TGUIEnumSet<TPlaylistActionOption>::ToCheckListBox(
        clbPlaylistOptions, action->GetPlaylistOptions());
}

void TPlaylistActionConfigForm::DoSave()
{
    TBaseFileActionConfigForm::DoSave();
    const Ref<IPlaylistAction> action = Supports<IPlaylistAction>(EditedObject());
    if (!action)
        return;
    action->SetFileFormat(cbFileFormat->currentData().toString());
    // Tasks the form does not offer keep their stored state.
    const TFileImportTasks hidden = action->GetFileImportTasks() - kOfferedTasks;
    // The hidden tasks are read from the action before it is overwritten. If it holds fitTags and
    // one task outside kOfferedTasks, and the user ticks only fitDuration, the result is that task
    // plus fitDuration.
    action->SetFileImportTasks(hidden
        | TGUIEnumSet<TFileImportTask>::FromCheckListBoxFiltered(
            clbFileImportTasks, kOfferedTasks));
    action->SetPlaylistOptions(
        TGUIEnumSet<TPlaylistActionOption>::FromCheckListBox(clbPlaylistOptions));
}
