#include "gui/browsers/PlaylistFileBrowserForm.h"

#include "gui/browsers/PlaylistItemsModel.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "playlist/ItemRoutines.h"
#include "playlist/PlaylistIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"

#include <exception>

namespace {

QString AskForPlaylist(const Ref<IInstanceData>& iInstance)
{
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    TFileDialogRequest request;
    request.Title = _("Open");
    request.Filter = GetPlaylistImportFilterText(iInstance);
    request.Folder = GetDefaultDirectory(
        [&](const QString& iCategory, const QString& iSection, const QString& iKey,
            const QString& iDefault) {
            return config ? config->ReadString(iCategory, iSection, iKey, iDefault) : iDefault;
        },
        ddAddPlaylistBrowser);
    const TFileDialogResult result = RunFileDialog(request);
    return result.Accepted && !result.Files.isEmpty() ? result.Files.first() : QString();
}

const QList<int> kShown { TPlaylistItemsModel::colNumber, TPlaylistItemsModel::colTitle,
    TPlaylistItemsModel::colArtist, TPlaylistItemsModel::colDuration };
const QList<int> kHidden { TPlaylistItemsModel::colTime };

} // namespace

const TBrowserFormClass& TPlaylistFileBrowserForm::Class()
{
    static const TBrowserFormClass sClass = [] {
        TBrowserFormClass c;
        c.ID = QStringLiteral("PlaylistFileBrowser");
        c.Description = QStringLiteral("Playlist");
        c.Image = biFile;
        c.CreateDefault = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TPlaylistFileBrowserForm(iOwner, QString(), QString(), iInstance);
        };
        c.CreateInteractive
            = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) -> TBaseBrowserForm* {
            const QString file = AskForPlaylist(iInstance);
            if (file.isEmpty())
                return nullptr;
            return new TPlaylistFileBrowserForm(iOwner, file, QString(), iInstance);
        };
        c.CreateFromXML
            = [](QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance) {
                  return new TPlaylistFileBrowserForm(iOwner, iXML, iInstance);
              };
        return c;
    }();
    return sClass;
}

TPlaylistFileBrowserForm::TPlaylistFileBrowserForm(QWidget* iOwner, const QString& iFilename,
    const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistBrowserForm(iOwner, iCustomCaption, iInstance, &Class())
    , fFilename(iFilename)
{
    ShowPlaylist(InstanceFactory(Instance())->CreatePlaylist(), kShown, kHidden);
    Reload();
}

TPlaylistFileBrowserForm::TPlaylistFileBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistBrowserForm(iOwner, iXML, iInstance, &Class())
    , fFilename(XMLAttribute(iXML, QStringLiteral("Filename")))
{
    ShowPlaylist(InstanceFactory(Instance())->CreatePlaylist(), kShown, kHidden);
    Reload();
}

void TPlaylistFileBrowserForm::Reload()
{
    if (fFilename.isEmpty())
        return;
    Ref<IPlaylist> loaded = InstanceFactory(Instance())->CreateTemporaryPlaylist();
    try {
        loaded->LoadFromFile(fFilename);
    } catch (const std::exception& e) {
        ShowInformation(QString::fromUtf8(e.what()));
    }
    ShowPlaylist(loaded, kShown, kHidden);
}

Ref<ISXMLNode> TPlaylistFileBrowserForm::SaveAsXML(const Ref<ISXMLDocument>& iDocument)
{
    Ref<ISXMLNode> node = TBasePlaylistBrowserForm::SaveAsXML(iDocument);
    node->SetAttribute(QStringLiteral("Filename"), fFilename);
    return node;
}
