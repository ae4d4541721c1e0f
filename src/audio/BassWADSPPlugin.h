#pragma once

// TBassWADSPPlugin ("WinampDSP"): a legacy DSP plugin file (a Windows library written for
// that plugin interface) as a stream plugin. It keeps only the file name ("Filename"); the
// plugin's own settings live in the plugin and are edited in its own window. Installing
// loads the file through the registry (audio/WADSPPluginRegistry.h), starts module 0 on
// the channel and puts its processing there; removal releases the file, which ends the
// processing. On this platform the load raises the "not supported" text, which the chain
// logs, and the audio passes unchanged.
//
// Threads: as every plugin.

#include "audio/BaseBassDSPPlugin.h"

class IBassWADSPPlugin : public virtual IBassDSPPlugin {
public:
    static constexpr TGUID IID = TGUID::FromString("{5A3C9E21-7D4B-4F16-8C2E-B91F0D6A4E75}");

    virtual QString GetFilename() = 0;
    // A new file restarts a running plugin on it at once.
    virtual void SetFilename(const QString& iValue) = 0;
    // The loaded plugin's handle; 0 when none is loaded.
    virtual std::uint32_t GetHandle() = 0;
};

class TBassWADSPPlugin : public TStreamDSPPlugin<TBaseBassDSPPlugin>,
                         public virtual IBassWADSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TStreamDSPPlugin::TStreamDSPPlugin;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassWADSPPlugin
    QString GetFilename() override;
    void SetFilename(const QString& iValue) override;
    std::uint32_t GetHandle() override;

protected:
    ~TBassWADSPPlugin() override;

    QString GetDescription() override;
    void InstallDSP() override;
    void RemoveDSP() override;

private:
    QString fFilename;
    // The module of the file that is started; always the first.
    std::int32_t fModule = 0;
    std::uint32_t fHandle = 0;
};
