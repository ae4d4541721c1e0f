#pragma once

// TBaseBassDSPPlugin: the base of every sound-processing plugin: attaching to a channel
// at a priority, turning on and off with the configuration object's life cycle, the
// handle of the installed processing, the meters before and after it.
//
// Processing is installed exactly while the plugin is attached (fAttachedChannel not 0)
// and turned on (Active and Enabled), and the last installation succeeded. Attaching a
// running plugin to its own channel again only moves the installed processing to the
// new priority, so a chain's re-attachment does not interrupt the sound.
//
// Threads: Attach, Detach, activation and parameter changes run under the plugin's
// update lock in the caller's thread; the processing itself runs in the audio library
// layer's threads and never calls back into the plugin.

#include "audio/BassDSPPluginIntf.h"

#include "core/ConfigObject.h"

#include "platform/audiolib/AudioLib.h"

class ILevelInfo;

class TBaseBassDSPPlugin : public TConfigObject, public virtual IBassDSPPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TConfigObject::TConfigObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassDSPPlugin
    TBassDSPPluginCapabilities GetCapabilities() override;
    void Attach(std::uint32_t iChannel, std::int32_t iPriority) override;
    void Detach() override;
    Ref<ILevelInfo> GetLevelBefore() override;
    Ref<ILevelInfo> GetLevelAfter() override;

protected:
    ~TBaseBassDSPPlugin() override;

    void DoActivate() override;
    void DoDeactivate() override;
    // Install the processing on fAttachedChannel at fAttachedPriority; remove it.
    virtual void InstallDSP() { }
    virtual void RemoveDSP() { }
    // The analysis of IBassFileDSPPlugin::Preprocess; nothing here.
    virtual void DoPreprocess(
        std::uint32_t iChannel, const Ref<IProgressIndicator>& iProgressIndicator)
    {
    }
    // For the destructor of a class that installs processing: stops it while that
    // class's RemoveDSP still exists.
    void TurnOff();
    // The handle a re-attachment to the same channel moves to the new priority.
    virtual audiolib::THandle InstalledHandle() const { return fDSP; }

    std::uint32_t fAttachedChannel = 0;
    std::int32_t fAttachedPriority = 0;
    audiolib::TChannelInfo fAttachedChannelInfo;
    bool fIsTurnedOn = false;
    audiolib::THandle fDSP = 0;

private:
    Ref<ILevelInfo> LevelAt(std::int32_t iOffset);
};

// The plugin kinds a concrete class offers (its factory kinds): a stream plugin, or a
// plugin for streams and files.
template <class TBase> class TStreamDSPPlugin : public TBase, public virtual IBassStreamDSPPlugin {
public:
    using TBase::TBase;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IBassStreamDSPPlugin>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TBase::QueryInterface(iIID, oObject);
    }

protected:
    ~TStreamDSPPlugin() override = default;
};

template <class TBase>
class TFileStreamDSPPlugin : public TBase,
                             public virtual IBassFileDSPPlugin,
                             public virtual IBassStreamDSPPlugin {
public:
    using TBase::TBase;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IBassFileDSPPlugin, IBassStreamDSPPlugin>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TBase::QueryInterface(iIID, oObject);
    }

    // IBassFileDSPPlugin
    void Preprocess(
        std::uint32_t iChannel, const Ref<IProgressIndicator>& iProgressIndicator) override
    {
        this->DoPreprocess(iChannel, iProgressIndicator);
    }

protected:
    ~TFileStreamDSPPlugin() override = default;
};
