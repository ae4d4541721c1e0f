#include "gui/config/DatabaseActionConfigForm.h"

#include "playout/actions/PlayoutActionsIntf.h"

#include "app/DatabaseListIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QTabWidget>

#include <algorithm>

namespace {

constexpr int kSubPlaylists = 64;

} // namespace

const TConfigFormClass& TDatabaseActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TDatabaseActionConfigForm>(
        "TDatabaseActionConfigForm", TBaseActionConfigForm::Class(), { IDatabaseAction::IID });
    return sClass;
}

TDatabaseActionConfigForm::TDatabaseActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseActionConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    tsDatabase = new QWidget(pcMain);
    tsDatabase->setObjectName(QStringLiteral("tsDatabase"));
    pcMain->insertTab(0, tsDatabase, _("Database"));
    pcMain->setCurrentIndex(0);
    auto* layout = new QFormLayout(tsDatabase);
    cbDatabase = new QComboBox(tsDatabase);
    cbDatabase->setObjectName(QStringLiteral("cbDatabase"));
    cbDatabase->setMinimumWidth(260);
    layout->addRow(_("Database Connection"), cbDatabase);
    cbSubPlaylist = new QComboBox(tsDatabase);
    cbSubPlaylist->setObjectName(QStringLiteral("cbSubPlaylist"));
    cbSubPlaylist->addItem(_("Master Playlist"));
    for (int i = 1; i <= kSubPlaylists; ++i)
        cbSubPlaylist->addItem(_("Sub-playlist %1").arg(i));
    layout->addRow(_("Sub-Playlist"), cbSubPlaylist);
}

void TDatabaseActionConfigForm::DoLoad()
{
    TBaseActionConfigForm::DoLoad();
    cbDatabase->clear();
    cbDatabase->addItem(_("(First active connection)"), QString());
    if (const Ref<IDatabaseList> databases = Instance()->GetDatabases())
        for (std::int32_t i = 0; i < databases->GetCount(); ++i) {
            const Ref<IDatabase> database = databases->GetItem(i);
            if (database && AcceptsDatabase(database))
                cbDatabase->addItem(database->GetCaption(), database->GetUniqueID());
        }
    const Ref<IDatabaseAction> action = Supports<IDatabaseAction>(EditedObject());
    if (!action)
        return;
    const int found = action->GetDatabaseID().isEmpty()
        ? 0
        : cbDatabase->findData(action->GetDatabaseID(), Qt::UserRole, Qt::MatchExactly);
    cbDatabase->setCurrentIndex(std::max(found, 0));
    cbSubPlaylist->setCurrentIndex(std::clamp(action->GetSubPlaylist(), 0, kSubPlaylists));
}

void TDatabaseActionConfigForm::DoSave()
{
    TBaseActionConfigForm::DoSave();
    if (const Ref<IDatabaseAction> action = Supports<IDatabaseAction>(EditedObject())) {
        action->SetDatabaseID(cbDatabase->currentData().toString());
        action->SetSubPlaylist(cbSubPlaylist->currentIndex());
    }
}
