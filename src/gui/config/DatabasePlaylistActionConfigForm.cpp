#include "gui/config/DatabasePlaylistActionConfigForm.h"

#include "gui/framework/GUIEnumSet.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "playout/actions/PlayoutActionsIntf.h"

#include "core/FileRoutines.h"
#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>

namespace {

constexpr int kMaxHours = 3600;

} // namespace

const TConfigFormClass& TDatabasePlaylistActionConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TDatabasePlaylistActionConfigForm>("TDatabasePlaylistActionConfigForm",
            TDatabaseActionConfigForm::Class(), { IDatabasePlaylistAction::IID });
    return sClass;
}

TDatabasePlaylistActionConfigForm::TDatabasePlaylistActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TDatabaseActionConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    auto* layout = static_cast<QFormLayout*>(tsDatabase->layout());
    clbDatabasePlaylistOptions = new QListWidget(tsDatabase);
    clbDatabasePlaylistOptions->setObjectName(QStringLiteral("clbDatabasePlaylistOptions"));
    TGUIEnumSet<TDatabasePlaylistActionOption>::ToCheckListBox(
        clbDatabasePlaylistOptions, TDatabasePlaylistActionOptions());
    // The options are long sentences: the list is wide enough to show them whole.
    clbDatabasePlaylistOptions->setMinimumWidth(clbDatabasePlaylistOptions->sizeHintForColumn(0)
        + 2 * clbDatabasePlaylistOptions->frameWidth()
        + clbDatabasePlaylistOptions->verticalScrollBar()->sizeHint().width());
    layout->addRow(_("Playlist Options"), clbDatabasePlaylistOptions);

    auto* scriptRow = new QWidget(tsDatabase);
    auto* scriptLayout = new QHBoxLayout(scriptRow);
    scriptLayout->setContentsMargins(0, 0, 0, 0);
    edPostprocessingScript = new QLineEdit(scriptRow);
    edPostprocessingScript->setObjectName(QStringLiteral("edPostprocessingScript"));
    scriptLayout->addWidget(edPostprocessingScript, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), scriptRow);
    browse->setObjectName(QStringLiteral("edPostprocessingScriptBrowse"));
    browse->setMaximumWidth(32);
    scriptLayout->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, [this] {
        ChooseFileInto(edPostprocessingScript, _("Postprocessing Script"), GetScriptFileFilter());
    });
    layout->addRow(_("Postprocessing Script"), scriptRow);

    edHours = new QSpinBox(tsDatabase);
    edHours->setObjectName(QStringLiteral("edHours"));
    edHours->setRange(0, kMaxHours);
    layout->addRow(_("Number of hours to load:"), edHours);

    fLinks = { { edPostprocessingScript, { QStringLiteral("PostprocessingScript"), {}, {} } },
        { edHours, { QStringLiteral("Hours"), {}, {} } } };
}

void TDatabasePlaylistActionConfigForm::DoLoad()
{
    TDatabaseActionConfigForm::DoLoad();
    const Ref<IDatabasePlaylistAction> action = Supports<IDatabasePlaylistAction>(EditedObject());
    if (!action)
        return;
    TGUIEnumSet<TDatabasePlaylistActionOption>::ToCheckListBox(
        clbDatabasePlaylistOptions, action->GetPlaylistOptions());
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
}

void TDatabasePlaylistActionConfigForm::DoSave()
{
    TDatabaseActionConfigForm::DoSave();
    const Ref<IDatabasePlaylistAction> action = Supports<IDatabasePlaylistAction>(EditedObject());
    if (!action)
        return;
    action->SetPlaylistOptions(
        TGUIEnumSet<TDatabasePlaylistActionOption>::FromCheckListBox(clbDatabasePlaylistOptions));
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
}
