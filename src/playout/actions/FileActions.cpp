/*
 * Puts one audio file into a playlist on air as its next item and, in the play variant, goes on to
 * play it. Both concrete actions end in InsertFile, which looks up the playback control and passes
 * InsertItemAsNext a callback that builds the item from the expanded file name. The class
 * descriptions chain each action to its parent, so the persistent file name is declared once in
 * the base class and shared by the actions below it.
 */
#include "playout/actions/FileActions.h"

#include "playout/PlayoutIntf.h"
#include "playout/actions/PlaylistTargetRoutines.h"

#include "core/ClassAttributes.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QStringList>

const TClassInfo& TBaseFileAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseFileAction, TBaseAction>("TBaseFileAction",
        Attributes(PersistentFields(
            Field(&TBaseFileAction::fFilename, PersistentStringAttribute("Filename", "")))));
    return sInfo;
}

HRESULT TBaseFileAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseFileAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

QString TBaseFileAction::DoGetCaption()
{
    return QStringLiteral("%1 (%2)").arg(TBaseAction::DoGetCaption(), GetFilename());
}

QString TBaseFileAction::DoGetFilter()
{
    return _("All files") + QStringLiteral("|*.*");
}

const TClassInfo& TFileAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TFileAction, TBaseFileAction>("TFileAction", Attributes());
    return sInfo;
}

QString TFileAction::DoGetFilter()
{
    // Without a factory the list stays empty, and the filter text is then built from no
    // extensions.
    QStringList extensions;
    const Ref<IFactory> factory = InstanceFactory(fInstance);
    if (const Ref<IStrings> list = factory ? factory->GetAudioFileExtensions() : Ref<IStrings>())
        for (int i = 0; i < list->GetCount(); ++i)
            extensions.append(list->GetItem(i));
    return GetAudioFileFilter(extensions);
}

void TFileAction::InsertFile(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset, bool iPlay)
{
    // Looked up before the update opens, so an invalid playlist index throws before the file name
    // is expanded or an item is made.
    const Ref<IPlaybackControl> control = GetActionPlaybackControl(*this, iDefaultPlaylist);
    InsertItemAsNext(
        control,
        [&] {
            // Expanded when the action runs, not when the name is set, so variables follow the
            // time offset of this run.
            const QString filename = ExpandVariables(GetFilename(), iTimeOffset, false);
            const Ref<IFactory> factory = InstanceFactory(fInstance);
            return factory->CreatePlaylistItemFromFile(
                filename, factory->GetDefaultImportTasks(), Ref<IItemLookup>());
        },
        iPlay);
}

const TClassInfo& TPlayFileAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TPlayFileAction, TFileAction>("TPlayFileAction",
        Attributes(ClassIDAttribute("PlayFile"), ClassCategoryAttribute("File"),
            ClassDescriptionAttribute("Play file")));
    return sInfo;
}

const TClassInfo& TInsertFileAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TInsertFileAction, TFileAction>("TInsertFileAction",
            Attributes(ClassIDAttribute("InsertFile"), ClassCategoryAttribute("File"),
                ClassDescriptionAttribute("Insert file")));
    return sInfo;
}
