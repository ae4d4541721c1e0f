/*
 * Shows the instance's recycle bin in the playlist list, with a start time worked out for its
 * items. Both constructors end in Build, which hands the model a function that looks up an item's
 * metadata in the bin, and then shows the bin itself rather than a copy.
 */
#include "gui/browsers/RecycleBinBrowserForm.h"

#include "gui/browsers/BrowserIntf.h"
#include "gui/browsers/PlaylistItemsModel.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"

#include <cmath>

const TBrowserFormClass& TRecycleBinBrowserForm::Class()
{
    static const TBrowserFormClass sClass = [] {
        TBrowserFormClass c;
        c.ID = QStringLiteral("RecycleBinBrowser");
        c.Description = QStringLiteral("Recycle Bin");
        c.Image = biRecycleBin;
        c.CreateDefault = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TRecycleBinBrowserForm(iOwner, QString(), iInstance);
        };
        c.CreateFromXML
            = [](QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance) {
                  return new TRecycleBinBrowserForm(iOwner, iXML, iInstance);
              };
        c.OtherKinds = { IRecycleBinBrowser::IID };
        return c;
    }();
    return sClass;
}

TRecycleBinBrowserForm::TRecycleBinBrowserForm(
    QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistBrowserForm(iOwner, iCustomCaption, iInstance, &Class())
{
    Build();
}

TRecycleBinBrowserForm::TRecycleBinBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistBrowserForm(iOwner, iXML, iInstance, &Class())
{
    Build();
}

void TRecycleBinBrowserForm::Build()
{
    const Ref<IPlaylist> bin(Instance()->GetRecycleBin().get());
    // Set before ShowPlaylist, because SetStartTime does not tell the views that the Time cells
    // have changed. The captured Ref keeps the bin alive for as long as the model keeps the
    // function.
    Model().SetStartTime([bin](const Ref<IPlaylistItem>& iItem) -> double {
        Ref<IPlaylistItemMetadata> metadata = bin->GetMetadataOfItem(iItem);
        if (!metadata)
            return -1;
        // A day number with the time as its fraction, where 0 or less means none. For 45000.75 the
        // fraction 0.75 times 86400 gives 64800 seconds, which is 18:00:00.
        const TDateTime started = metadata->GetStartTime(sttStarted);
        if (started <= 0)
            return -1;
        // The time of day, in seconds.
        return (started - std::floor(started)) * 86400.0;
    });
    using M = TPlaylistItemsModel;
    ShowPlaylist(bin, { M::colTime, M::colTitle }, { M::colNumber, M::colArtist, M::colDuration });
}
