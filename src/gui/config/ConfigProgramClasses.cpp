/*
 * Fills the class factory with the edit dialogs and settings pages needed for configuring. Each
 * dialog or page has a class description, obtained through its Class() method, which is wrapped in
 * an adapter and registered under the interface ID of that adapter's kind. The dialogs and three
 * of the pages are registered here directly; two helper functions then add the service and
 * settings pages to the same factory. Nothing is shown or created as a window during this.
 */
#include "gui/config/ConfigProgramClasses.h"

#include "gui/config/ActionListActionConfigForm.h"
#include "gui/config/BackupRestoreConfigPageForm.h"
#include "gui/config/BaseDBActionConfigForm.h"
#include "gui/config/BaseConfigurableSQLDatabaseConfigForm.h"
#include "gui/config/BaseDatabaseConfigForm.h"
#include "gui/config/BaseFileActionConfigForm.h"
#include "gui/config/ComPortActionConfigForm.h"
#include "gui/config/DBClientDatabaseConfigForm.h"
#include "gui/config/DBPermissionsConfigForm.h"
#include "gui/config/DBGeneratePlaylistsActionConfigForm.h"
#include "gui/config/DatabaseActionConfigForm.h"
#include "gui/config/DatabasePlaylistActionConfigForm.h"
#include "gui/config/DownloadFileActionConfigForm.h"
#include "gui/config/LocalSQLDBConnectionConfigForm.h"
#include "gui/config/NetworkSQLDBConnectionConfigForm.h"
#include "gui/config/ExecuteCommandActionConfigForm.h"
#include "gui/config/MixerActionConfigForm.h"
#include "gui/config/PlaylistActionConfigForm.h"
#include "gui/config/ScreenObjectsConfigPageForm.h"
#include "gui/config/SendEmailActionConfigForm.h"
#include "gui/config/ServicePageClasses.h"
#include "gui/config/SettingsPageClasses.h"
#include "gui/config/StandardAttributeConfigForm.h"
#include "gui/config/StreamActionConfigForm.h"
#include "gui/config/UpgradeConfigPageForm.h"
#include "gui/config/iTunesDatabaseConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigPageFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterConfigProgramClasses(IFactory& iFactory)
{
    // The loop goes over pointers to the descriptions, so a description is not copied into the
    // list. A new dialog is added by putting its Class() here. All dialogs pass 0 as the last
    // argument, unlike the pages below.
    for (const TConfigFormClass* form :
        { &TStandardAttributeConfigForm::Class(), &TActionListActionConfigForm::Class(),
            &TURLActionConfigForm::Class(), &TStreamActionConfigForm::Class(),
            &TDatabaseActionConfigForm::Class(), &TDatabasePlaylistActionConfigForm::Class(),
            &TBaseDBActionConfigForm::Class(), &TDBGeneratePlaylistsActionConfigForm::Class(),
            &TBaseFileActionConfigForm::Class(), &TPlaylistActionConfigForm::Class(),
            &TComPortActionConfigForm::Class(), &TExecuteCommandActionConfigForm::Class(),
            &TMixerActionConfigForm::Class(), &TDownloadFileActionConfigForm::Class(),
            &TSendEmailActionConfigForm::Class(), &TBaseDatabaseConfigForm::Class(),
            &TiTunesDatabaseConfigForm::Class(), &TBaseConfigurableSQLDatabaseConfigForm::Class(),
            &TDBClientDatabaseConfigForm::Class(), &TDBPermissionsConfigForm::Class(),
            &TLocalSQLDBConnectionConfigForm::Class(),
            &TNetworkSQLDBConnectionConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
    // Pages need the page adapter and their own interface ID, which is why they can't join the
    // list above. Each passes the Priority from the form part of its own description.
    for (const TConfigPageClass* page : { &TScreenObjectsConfigPageForm::Class(),
             &TBackupRestoreConfigPageForm::Class(), &TUpgradeConfigPageForm::Class() })
        iFactory.RegisterClass(IConfigPageAdapter::IID,
            Ref<IFactoryClass>(new TConfigPageFormAdapter(*page)), page->Form.Priority);
    // These two groups come after the three pages above, so the order of registration is dialogs,
    // own pages, service pages, settings pages.
    RegisterServicePageClasses(iFactory);
    RegisterSettingsPageClasses(iFactory);
}
