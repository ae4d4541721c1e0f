#pragma once

// Items and importers made through the class factory, for the windows that move items and
// playlist files (clipboard, drag and drop, file dialogs) without linking the playlist
// model: the container item holding a playlist's items, the file-dialog filter of the
// playlist formats and the importer for a file. Any thread: the factory and the lists lock
// themselves.

#include "core/Interface.h"

#include <QList>
#include <QString>
#include <QStringList>

class IFactoryClass;
class IInstanceData;
class IPlaylist;
class IPlaylistImporter;
class IPlaylistItem;

// A container item titled "Container" holding the playlist's items (iDeepCopy: clones).
Ref<IPlaylistItem> CreateContainerItem(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist, bool iDeepCopy);

// The file-dialog filter of every playlist format: "All supported files|<masks>|", one
// "<caption>|<masks>|" per format, "All files|*.*"; oClasses gets the importer class of
// each format entry in order (entry k belongs to the dialog's filter k + 2).
QString GetPlaylistImportFilter(
    const Ref<IInstanceData>& iInstance, QList<Ref<IFactoryClass>>* oClasses = nullptr);
QString GetPlaylistImportFilterText(const Ref<IInstanceData>& iInstance);
// Only the format entries of that filter, "<caption>|<masks>|" each, entry k (from 0)
// read by oClasses[k]; oMasks (optional) gets every mask once, in the entries' order.
QString GetPlaylistImporterFormats(const Ref<IInstanceData>& iInstance,
    QList<Ref<IFactoryClass>>* oClasses, QStringList* oMasks = nullptr);
// An importer of the first class, in the registry's order, that reads the file's
// extension; EMessage "Unknown file extension: %s" when none does.
Ref<IPlaylistImporter> CreatePlaylistImporterForFile(
    const Ref<IInstanceData>& iInstance, const QString& iFilename);
