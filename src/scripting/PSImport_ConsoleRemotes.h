#pragma once

// The bindings of the console remotes as scripts see them: for the UDP consoles the
// enumerations, sets, the console model record and the set constants ("LumetraTypes"),
// then ILumetraRemote under IRemote ("LumetraInterfaces"); for the USB desk the signal
// constants, enumerations and set ("HalveroTypes"), then IHalveroRemote
// ("HalveroInterfaces"); the desk's types come after the consoles', whose player options
// and layouts it shares. The record slots (GetConfigData, SetConfigData) keep their
// places but scripts cannot call them.

#include "scripting/ScriptImport.h"

class TPSImport_LumetraTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("LumetraTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};

class TPSImport_LumetraInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("LumetraInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};

class TPSImport_HalveroTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("HalveroTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};

class TPSImport_HalveroInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("HalveroInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};
