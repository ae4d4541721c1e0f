/*
 * Fills the factory with one adapter per remote class, each built from that class's static
 * information. They are registered under the ID of IRemote, so the class ID in the information,
 * such as "Serial" for TSerialRemote, is what tells them apart. To add a remote class to this set,
 * include its header and register it here in the same way.
 */
#include "remotes/RemoteClasses.h"

#include "remotes/JoystickRemote.h"
#include "remotes/K8055Remote.h"
#include "remotes/HalveroRemote.h"
#include "remotes/LumetraRemote.h"
#include "remotes/MirapostelRemote.h"
#include "remotes/SerialRemote.h"
#include "remotes/TandriRemote.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"

void RegisterRemoteClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(
        IRemote::IID, TSerialRemote::CreateAdapter(TSerialRemote::ClassInfo()), 0);
    iFactory.RegisterClass(
        IRemote::IID, TTandriRemote::CreateAdapter(TTandriRemote::ClassInfo()), 0);
    iFactory.RegisterClass(
        IRemote::IID, TJoystickRemote::CreateAdapter(TJoystickRemote::ClassInfo()), 0);
    iFactory.RegisterClass(IRemote::IID, TK8055Remote::CreateAdapter(TK8055Remote::ClassInfo()), 0);
    iFactory.RegisterClass(
        IRemote::IID, TLumetraRemote::CreateAdapter(TLumetraRemote::ClassInfo()), 0);
    iFactory.RegisterClass(
        IRemote::IID, TMirapostelRemote::CreateAdapter(TMirapostelRemote::ClassInfo()), 0);
    iFactory.RegisterClass(
        IRemote::IID, THalveroRemote::CreateAdapter(THalveroRemote::ClassInfo()), 0);
}
