#pragma once

// TEditorServices: what the editors offer the other window families while an instance
// lives. RegisterClasses files the pages of the item properties dialog, the cue editors,
// the event scheduler window and the mix editor with the class factory; Install serves
// the extra PFL windows of the other families with the item properties dialog, turns
// their waveform strips into waveform displays and lets the container pages edit their
// transitions in the mix editor; Uninstall takes all of that back. The voice-tracking
// module, the editors' feature module, runs them in its own steps.
//
// Threads: main thread.

#include "core/Interface.h"

#include <memory>

class IFactory;
class IInstanceData;
class TEditPlaylistItemWindows;

class TEditorServices {
public:
    TEditorServices();
    ~TEditorServices();
    TEditorServices(const TEditorServices&) = delete;
    TEditorServices& operator=(const TEditorServices&) = delete;

    static void RegisterClasses(IFactory& iFactory);
    void Install(const Ref<IInstanceData>& iInstance);
    void Uninstall();

private:
    std::unique_ptr<TEditPlaylistItemWindows> fWindows;
};
