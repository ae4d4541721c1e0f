/*
 * Reads a playlist file in a one-thread pool and shows the result in the list. Both constructors
 * put up an empty playlist and call Reload, which takes a new generation number and starts a
 * worker; the worker loads into a temporary playlist and posts it to Read on the GUI thread. Read
 * shows it only if no later Reload has raised the generation. fPending is touched on the GUI
 * thread alone, and the pool must be drained before the form goes.
 */
#include "gui/browsers/PlaylistFileBrowserForm.h"

#include "gui/browsers/PlaylistItemsModel.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "playlist/intf/ItemFactoryRoutines.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"

#include <exception>

namespace {

// Returns the first chosen file, or an empty string when the dialog is cancelled, which
// CreateInteractive turns into a null form. Without a configuration, the folder lookup falls back
// to the default it is given.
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

// Waits for running and queued reads, since the worker uses this form as the target of its post; a
// slow file therefore holds up the closing.
TPlaylistFileBrowserForm::~TPlaylistFileBrowserForm()
{
    ++*fGeneration;
    fPool.waitForDone();
}

void TPlaylistFileBrowserForm::Reload()
{
    if (fFilename.isEmpty())
        return;
    // Two quick calls give generations 1 and 2 and raise fPending to 2. The first Read lowers it
    // to 1 and drops its list because 1 is not 2; the second lowers it to 0 and shows its list.
    const int generation = ++*fGeneration;
    ++fPending;
    const Ref<IInstanceData> instance = Instance();
    const QString filename = fFilename;
    // One thread makes overlapping reads run one after the other, in the order of the calls.
    fPool.setMaxThreadCount(1);
    // The window waits for the pool when it goes, so the worker may post to it; a post it
    // does not live to take goes with it.
    fPool.start([this, instance, filename, generation] {
        // The playlist is created outside the try, so items read before an exception are still
        // passed on together with the error text.
        Ref<IPlaylist> loaded = instance->GetFactory()->CreateTemporaryPlaylist();
        QString error;
        try {
            loaded->LoadFromFile(filename);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // An overtaken read is still posted, so that the count of reads running holds.
        QMetaObject::invokeMethod(
            this, [this, generation, loaded, error] { Read(generation, loaded, error); },
            Qt::QueuedConnection);
    });
}

void TPlaylistFileBrowserForm::Read(
    int iGeneration, const Ref<IPlaylist>& iItems, const QString& iError)
{
    // Counted down before the generation check, because an overtaken read has ended too and
    // Loaded() would otherwise stay false.
    --fPending;
    if (iGeneration != *fGeneration)
        return;
    if (!iError.isEmpty())
        ShowInformation(iError);
    ShowPlaylist(iItems, kShown, kHidden);
    emit LoadFinished();
}

Ref<ISXMLNode> TPlaylistFileBrowserForm::SaveAsXML(const Ref<ISXMLDocument>& iDocument)
{
    Ref<ISXMLNode> node = TBasePlaylistBrowserForm::SaveAsXML(iDocument);
    node->SetAttribute(QStringLiteral("Filename"), fFilename);
    return node;
}
