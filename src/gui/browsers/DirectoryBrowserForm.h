#pragma once

// TDirectoryBrowserForm (class ID DirectoryBrowser, "Folder"): the audio and playlist files
// of one folder as a list, with their durations while the browser option FileDuration is
// set. The folder is read and the files are analysed off the GUI thread; with the option
// DirectoryAutoUpdate the list follows changes of the folder. A double click or Enter on a
// file hands the selection over; the selection is the selected files imported with the
// factory's default import tasks. Main thread only.

#include "gui/browsers/BaseDirectoryBrowserForm.h"

#include <memory>

class QFileSystemWatcher;
class QSortFilterProxyModel;
class QTimer;
class QTreeView;
class TDirectoryListModel;
class TDirectoryListing;

class TDirectoryBrowserForm : public TBaseDirectoryBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TDirectoryBrowserForm(QWidget* iOwner, const QString& iDirectory, const QString& iCustomCaption,
        const Ref<IInstanceData>& iInstance);
    TDirectoryBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);
    ~TDirectoryBrowserForm() override;

    TDirectoryListing& Listing() const { return *fListing; }
    QTreeView* List() const { return fList; }
    // The full paths of the selected files, in the order shown.
    QStringList SelectedFiles() const;
    Ref<IPlaylist> GetSelection() override;
    // Empties the duration cache and reads the folder again.
    void Reload() override;

private:
    void Build();

    std::unique_ptr<TDirectoryListing> fListing;
    TDirectoryListModel* fModel = nullptr;
    QSortFilterProxyModel* fSorted = nullptr;
    QTreeView* fList = nullptr;
    QFileSystemWatcher* fWatcher = nullptr;
    QTimer* fRefreshTimer = nullptr;
};
