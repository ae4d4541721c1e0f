#pragma once

// TEditorsModule: the feature module "Editors". It files the pages of the item properties
// dialog, the cue editors and the event scheduler window with the class factory and, while
// it is initialized, serves the extra PFL windows of the other families with the item
// properties dialog.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/Module.h"

#include <memory>

class TEditPlaylistItemWindows;

class TEditorsModule : public TModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TEditorsModule(const Ref<IInstanceData>& iInstance);

    void InitializeClasses() override;
    void Initialize() override;
    void Finalize() override;

protected:
    ~TEditorsModule() override;

private:
    std::unique_ptr<TEditPlaylistItemWindows> fWindows;
};
