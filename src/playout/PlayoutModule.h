#pragma once

// TPlayoutModule: the feature module that owns the playout engine. The playout run mode
// asks it to create the engine (InitializePlayout) before its window is shown and to
// release it (FinalizePlayout) after the window's message loop has ended; around the
// engine's life it switches the item logger's outputs, the remote controller and the
// databases on and off.
//
// The log outputs, the REST plugins and the configuration forms it would offer to the
// factory belong to subsystems above the playout engine; they register themselves when
// they are built, and the playout main window comes with the GUI.
//
// Threads: InitializePlayout and FinalizePlayout on the main thread; GetEngine from any
// thread.

#include "playout/PlayoutIntf.h"

#include "app/Module.h"

class TPlayoutModule : public TModule, public IPlayoutModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TPlayoutModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void InitializePlayout() override;
    void FinalizePlayout() override;
    Ref<IPlayoutEngine> GetEngine() override { return ReadField(fEngine); }

protected:
    ~TPlayoutModule() override;

private:
    Ref<IPlayoutEngine> fEngine;
};
