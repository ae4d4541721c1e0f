/*
 * Holds the ordered table of browser classes and feeds it to the class factory. Registration walks
 * the table from front to back, wraps each entry in an adapter and adds it under IBrowser and then
 * under its further kinds. The order of the table is therefore the order of registration.
 */
#include "gui/browsers/BrowserClasses.h"

#include "gui/browsers/BaseBrowserHostForm.h"
#include "gui/browsers/BrowserAdapter.h"
#include "gui/browsers/ClockBrowserForm.h"
#include "gui/browsers/DatabaseBrowserForm.h"
#include "gui/browsers/DatabasePlaylistBrowserForm.h"
#include "gui/browsers/DatabaseSearchBrowserForm.h"
#include "gui/browsers/DirectoryBrowserForm.h"
#include "gui/browsers/DirectoryTreeBrowserForm.h"
#include "gui/browsers/PlaylistFileBrowserForm.h"
#include "gui/browsers/RecycleBinBrowserForm.h"

#include "core/FactoryIntf.h"

namespace {

// A separator of the Add menu: a class that makes no window.
const TBrowserFormClass& DummyObjectClass()
{
    // With no creation functions set, its adapter returns null for a form. The same record stands
    // in the table several times, so a class ID is not unique there.
    static const TBrowserFormClass sClass = [] {
        TBrowserFormClass c;
        c.ID = QStringLiteral("DummyObject");
        return c;
    }();
    return sClass;
}

} // namespace

const std::vector<const TBrowserFormClass*>& BrowserClasses()
{
    // Entries are pointers to records that the adapters keep referring to, so they must stay valid
    // after registration.
    static const std::vector<const TBrowserFormClass*> kClasses {
        &TDirectoryBrowserForm::Class(),
        &TDirectoryTreeBrowserForm::Class(),
        &TPlaylistFileBrowserForm::Class(),
        &DummyObjectClass(),
        &TDatabaseBrowserForm::Class(),
        &TDatabasePlaylistBrowserForm::Class(),
        &TDatabaseSearchBrowserForm::Class(),
        &DummyObjectClass(),
        &TClockBrowserForm::Class(),
        &TLEDClockBrowserForm::Class(),
        &TCommentViewerBrowserForm::Class(),
        &DummyObjectClass(),
        &TRecycleBinBrowserForm::Class(),
    };
    return kClasses;
}

void RegisterBrowserClasses(IFactory& iFactory)
{
    for (const TBrowserFormClass* c : BrowserClasses()) {
        // The temporary Ref lives to the end of the statement, so the object is still held while
        // the second Ref is built from its raw pointer.
        Ref<IFactoryClass> adapter(CreateBrowserAdapter(*c).get());
        iFactory.RegisterClass(IBrowser::IID, adapter, 0);
        // The same adapter serves all kinds: a record with one entry in OtherKinds is registered
        // twice, but wrapped once.
        for (const TGUID& kind : c->OtherKinds)
            iFactory.RegisterClass(kind, adapter, 0);
    }
    // The host, which windows that show browsers find by its class ID.
    iFactory.RegisterClass(IInstanceFormAdapter::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TBaseBrowserHostForm::Class()).get()), 0);
}
