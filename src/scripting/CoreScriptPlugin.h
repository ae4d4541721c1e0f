#pragma once

// The plugin every script gets first: it attaches the general library types and the
// program's bindings (interface list, XML, SQL, JSON tree, constants and types, shared
// interfaces), in that order, so the bindings of the modules' plugins come after them;
// and it declares the core script functions: logging, commands, programs and files,
// playlists and databases, HTTP and FTP, runtime data, text and number routines. Their
// headers are the scripts' vocabulary and stay as they are.
//
// The playlist functions look the playout engine up at each call ("Engine not found" in
// run modes without one). Threads: the functions run on the script's thread; the
// asynchronous HTTP calls hand their work to threads of their own.

#include "scripting/BaseScriptPlugin.h"

#include <cstdint>

class IPlaybackControl;

class TCoreScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override;
    void Finalize() override { }

protected:
    ~TCoreScriptPlugin() override;

private:
    Ref<IPlaybackControl> CurrentPlaybackControl();

    // The playlist and the database the script chose; they last as long as the script.
    Ref<IPlaybackControl> fSelectedPlaybackControl;
    std::int32_t fSelectedDatabase = 0;
};
