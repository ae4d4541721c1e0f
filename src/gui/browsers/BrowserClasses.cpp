#include "gui/browsers/BrowserClasses.h"

#include "gui/browsers/BrowserAdapter.h"
#include "gui/browsers/DirectoryBrowserForm.h"
#include "gui/browsers/DirectoryTreeBrowserForm.h"
#include "gui/browsers/PlaylistFileBrowserForm.h"
#include "gui/browsers/RecycleBinBrowserForm.h"

#include "core/FactoryIntf.h"

const std::vector<const TBrowserFormClass*>& BrowserClasses()
{
    static const std::vector<const TBrowserFormClass*> kClasses {
        &TDirectoryBrowserForm::Class(),
        &TDirectoryTreeBrowserForm::Class(),
        &TPlaylistFileBrowserForm::Class(),
        &TRecycleBinBrowserForm::Class(),
    };
    return kClasses;
}

void RegisterBrowserClasses(IFactory& iFactory)
{
    for (const TBrowserFormClass* c : BrowserClasses()) {
        Ref<IFactoryClass> adapter(CreateBrowserAdapter(*c).get());
        iFactory.RegisterClass(IBrowser::IID, adapter, 0);
        for (const TGUID& kind : c->OtherKinds)
            iFactory.RegisterClass(kind, adapter, 0);
    }
}
