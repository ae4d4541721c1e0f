#include "gui/config/ServicePageClasses.h"

#include "gui/config/DatabasesConfigPageForm.h"
#include "gui/config/PlaylistImportSettingsConfigForm.h"
#include "gui/config/RegionsConfigPageForm.h"
#include "gui/config/RemotesConfigPageForm.h"
#include "gui/config/SMTPConfigPageForm.h"
#include "gui/config/SerialPortsConfigPageForm.h"
#include "gui/config/StandardActionsConfigPageForm.h"
#include "gui/config/StandardAttributesConfigPageForm.h"
#include "gui/config/remotes/BaseComPortRemoteConfigForm.h"
#include "gui/config/remotes/BaseHotkeyRemoteConfigForm.h"
#include "gui/config/remotes/BaseTCPRemoteConfigForm.h"
#include "gui/config/remotes/IOWarriorRemoteConfigForm.h"
#include "gui/config/remotes/JoystickRemoteConfigForm.h"
#include "gui/config/remotes/K8055RemoteConfigForm.h"
#include "gui/config/remotes/HalveroRemoteConfigForm.h"
#include "gui/config/remotes/LumetraRemoteConfigForm.h"
#include "gui/config/remotes/MidiRemoteConfigForm.h"
#include "gui/config/remotes/QuillbusRemoteConfigForm.h"
#include "gui/config/remotes/TandriRemoteConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigPageFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterServicePageClasses(IFactory& iFactory)
{
    // Of equally fitting forms the first wins: the console's own form before that of every
    // serial-port remote, and the base of the remote dialogs last.
    for (const TConfigFormClass* form : { &TTandriRemoteConfigForm::Class(),
             &TMidiRemoteConfigForm::Class(), &TQuillbusRemoteConfigForm::Class(),
             &TLumetraRemoteConfigForm::Class(), &THalveroRemoteConfigForm::Class(),
             &TJoystickRemoteConfigForm::Class(), &TK8055RemoteConfigForm::Class(),
             &TBaseTCPRemoteConfigForm::Class(), &TBaseComPortRemoteConfigForm::Class(),
             &TBaseHotkeyRemoteConfigForm::Class(), &TIOWarriorRemoteConfigForm::Class(),
             &TBaseRemoteConfigForm::Class(), &TPlaylistImportSettingsConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
    for (const TConfigPageClass* page : { &TDatabasesConfigPageForm::Class(),
             &TRemotesConfigPageForm::Class(), &TStandardActionsConfigPageForm::Class(),
             &TStandardAttributesConfigPageForm::Class(), &TSerialPortsConfigPageForm::Class(),
             &TRegionsConfigPageForm::Class(), &TSMTPConfigPageForm::Class() })
        iFactory.RegisterClass(IConfigPageAdapter::IID,
            Ref<IFactoryClass>(new TConfigPageFormAdapter(*page)), page->Form.Priority);
}
