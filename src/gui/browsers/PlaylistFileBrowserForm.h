#pragma once

// TPlaylistFileBrowserForm (class ID PlaylistFileBrowser, "Playlist"): the items of one
// playlist file, read at creation and on Refresh on a worker thread (never on the GUI
// thread); the list shows them when read. A file that cannot be read shows its error in a
// message and the list shows what was read. Made interactively it asks for the
// file (the playlist readers' filter, the remembered folder of that dialog). The element
// keeps the file as "Filename". Main thread only.

#include "gui/browsers/BasePlaylistBrowserForm.h"

#include <QThreadPool>

#include <atomic>
#include <memory>

class TPlaylistFileBrowserForm : public TBasePlaylistBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TPlaylistFileBrowserForm(QWidget* iOwner, const QString& iFilename,
        const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TPlaylistFileBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);

    ~TPlaylistFileBrowserForm() override;

    QString Filename() const { return fFilename; }
    // Starts reading the file again; a read still running is overtaken.
    void Reload() override;
    // No read is running or waiting to be shown.
    bool Loaded() const { return fPending == 0; }
    Ref<ISXMLNode> SaveAsXML(const Ref<ISXMLDocument>& iDocument) override;

signals:
    void LoadFinished();

private:
    void Read(int iGeneration, const Ref<IPlaylist>& iItems, const QString& iError);

    QString fFilename;
    int fPending = 0;
    std::shared_ptr<std::atomic<int>> fGeneration = std::make_shared<std::atomic<int>>(0);
    // Last: waited for first when the window goes.
    QThreadPool fPool;
};
