#pragma once

// The remote control classes, registered with the factory under IRemote so that the
// remote controller makes each configured remote by its "Type": "Serial", "Tandri",
// "Joystick", "K8055", "Lumetra", "Mirapostel" and "Halvero".

class IFactory;

void RegisterRemoteClasses(IFactory& iFactory);
