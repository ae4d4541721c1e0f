// The library page's editing from the database program's real classes on a SQLite library
// made for the shots: the main window's Synchronize menu listing a folder storage and a
// disabled web storage; the question Delete Item asks on a folder; and the question per
// file after a deletion.

#include "DBShotLibrary.h"
#include "../GuiFixture.h"

#include "gui/database/DBMainForm.h"
#include "gui/database/library/DBLibraryEditing.h"

#include "app/ModuleList.h"

#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"

#include <QMenu>
#include <QMessageBox>

namespace {

struct TLibraryEditShotLibrary : TShotMusicLibrary {
    TLibraryEditShotLibrary()
    {
        Access->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/storages"), {},
            JSONToPersistentStorage(QStringLiteral(
                R"({"Name": "Jingles", "DefaultLocation": "https://media.example.org/jingles/"})")),
            nullptr);
        AddSong(QStringLiteral("Harbour Song"), QStringLiteral("Nova Lane"), 187.5);
        // An access that knows the storages.
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
    }
};

TLibraryEditShotLibrary& LibraryEditShotLibrary()
{
    static TLibraryEditShotLibrary sLibrary;
    return sLibrary;
}

class TLibraryEditShotInstance : public TGuiInstance {
public:
    explicit TLibraryEditShotInstance(const Ref<IInstanceData>& iInstance)
    {
        UseFactory(&LibraryEditShotLibrary().Instance->Factory());
        Ref<TModuleList> modules(new TModuleList);
        const Ref<IModuleList> shared = iInstance->GetModules();
        for (std::int32_t i = 0; i < shared->GetCount(); ++i)
            modules->Add(shared->GetItem(i));
        SetModules(Ref<IModuleList>(modules.get()));
    }
};

} // namespace

QWidget* MakeDBLibrarySynchronizeMenuShot(const Ref<IInstanceData>& iInstance)
{
    static auto* sInstance = new TLibraryEditShotInstance(iInstance);
    auto* form = new TDBMainForm(nullptr, LibraryEditShotLibrary().Access, sInstance->Self());
    QMenu* menu = form->mnuSynchronize;
    // The window goes with the menu shot.
    menu->setParent(nullptr, menu->windowFlags());
    QObject::connect(menu, &QObject::destroyed, form, &QObject::deleteLater);
    return menu;
}

QWidget* MakeDBLibraryDeleteChoiceShot(const Ref<IInstanceData>&)
{
    return TDBLibraryEditing::CreateDeleteChoiceBox();
}

QWidget* MakeDBLibraryDeleteFileShot(const Ref<IInstanceData>&)
{
    return TDBLibraryEditing::CreateDeleteFileBox(
        LibraryEditShotLibrary().Folder.File(QStringLiteral("Harbour Song.wav")));
}
