/*
 * Brings new files of a storage into the library, one item per file. Prepare runs first: with the
 * folder structure preserved it reads the library's folders into a tree owned by this object and
 * finds the target in it. Each Import then has the factory make the item, asks FolderFor for the
 * folder and adds the item there. FolderFor extends both the database and the tree, so later files
 * find the folders that earlier ones created.
 */
#include "db/sync/StorageSyncImport.h"

#include "db/sync/StorageSync.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "platform/i18n/Translate.h"

#include <QRegularExpression>

TStorageSyncImport::TStorageSyncImport(Ref<IInstanceData> iInstance, Ref<IDBAccess> iAccess,
    const TStorageSync& iSync, TStorageSyncImportOptions iOptions)
    : fInstance(std::move(iInstance))
    , fAccess(std::move(iAccess))
    , fStorageDir(iSync.StorageDir())
    , fOptions(std::move(iOptions))
{
    // An empty folder becomes "unsorted" here, so Refusal also turns down an empty folder when the
    // structure is to be preserved.
    if (fOptions.Folder.isEmpty())
        fOptions.Folder = TDBFolderTreeNode::kUnsortedID;
}

TStorageSyncImport::~TStorageSyncImport() = default;

QString TStorageSyncImport::Refusal() const
{
    if (fOptions.PreserveFolderStructure && fOptions.Folder == TDBFolderTreeNode::kUnsortedID)
        return _("Preserving the folder structure does not work with the \"Unsorted\" folder. "
                 "Please select a different one.");
    return {};
}

QString TStorageSyncImport::Prepare()
{
    // Without the structure no tree is read and fTarget stays null, which makes FolderFor answer
    // the chosen folder for any path.
    if (QString refusal = Refusal(); !refusal.isEmpty() || !fOptions.PreserveFolderStructure)
        return refusal;
    fFolders = BuildFolderTree(fAccess->GetFolders(QString()), false);
    const TDBFolderTreeNode* target = nullptr;
    if (!fFolders->FindByID(fOptions.Folder, target))
        return _("The folder %s does not exist.").replace(QLatin1String("%s"), fOptions.Folder);
    // The tree is ours; the search answers its nodes read-only.
    fTarget = const_cast<TDBFolderTreeNode*>(target);
    // The kept answers belong to the tree just replaced.
    fFolderCache.clear();
    return {};
}

TFileImportTasks TStorageSyncImport::ImportTasks() const
{
    TFileImportTasks tasks = fInstance->GetFactory()->GetDefaultImportTasks();
    tasks.Exclude(fitDatabaseLookup).Exclude(fitAutoSaveQMD);
    if (fOptions.DisableAutoCue)
        tasks.Exclude(fitAutoCue);
    return tasks;
}

QString TStorageSyncImport::FolderFor(const QString& iRelativeFolder)
{
    if (!fTarget)
        return fOptions.Folder;
    // Brings the spellings of a path to one key: "Music\Jazz\" and "Music/Jazz" both become
    // "Music/Jazz". Case is kept, so "music/jazz" has an entry of its own but reaches the same
    // nodes.
    QString path = iRelativeFolder;
    path.replace(u'\\', u'/');
    while (path.endsWith(u'/'))
        path.chop(1);
    if (const auto cached = fFolderCache.constFind(path); cached != fFolderCache.constEnd())
        return cached.value();
    TDBFolderTreeNode* node = fTarget;
    // An empty path has no parts and ends at the target itself.
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        const QString upper = part.toUpper();
        TDBFolderTreeNode* next = nullptr;
        for (const auto& sub : node->Subfolders())
            if (sub->Name().toUpper() == upper) {
                next = sub.get();
                break;
            }
        if (!next) {
            // The database gives the new folder its ID; the node added under that ID lets the next
            // path through this folder find it instead of creating a second one.
            const QString id = fAccess->CreateFolder(part, node->ID());
            next = node->AddSubfolder(std::make_unique<TDBFolderTreeNode>(id, part));
        }
        node = next;
    }
    fFolderCache.insert(path, node->ID());
    return node->ID();
}

QString TStorageSyncImport::Import(const QString& iNewFile)
{
    const Ref<IFilePlaylistItem> file
        = fInstance->GetFactory()->CreateFilePlaylistItem(fStorageDir + iNewFile, ImportTasks());
    if (!file)
        throw Exception(_("Cannot import %s").replace(QLatin1String("%s"), iNewFile));
    const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(file);
    item->SetDatabase(QString());
    item->SetDatabaseID(QString());
    if (fOptions.ItemType != pitUnknown)
        item->SetItemType(fOptions.ItemType);
    QString folder = fOptions.Folder;
    if (fOptions.PreserveFolderStructure) {
        // "Music/Jazz/a.wav" has its last separator at 10, which gives "Music/Jazz"; "a.wav" has
        // none and goes to the target folder.
        const qsizetype slash
            = iNewFile.lastIndexOf(QRegularExpression(QStringLiteral(R"([/\\])")));
        folder = FolderFor(slash < 0 ? QString() : iNewFile.left(slash));
    }
    return fAccess->AddPlaylistItem(item, folder);
}
