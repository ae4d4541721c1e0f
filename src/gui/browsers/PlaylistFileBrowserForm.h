#pragma once

// TPlaylistFileBrowserForm (class ID PlaylistFileBrowser, "Playlist"): the items of one
// playlist file, read at creation and on Refresh. A file that cannot be read shows its
// error in a message and the list shows what was read. Made interactively it asks for the
// file (the playlist readers' filter, the remembered folder of that dialog). The element
// keeps the file as "Filename". Main thread only.

#include "gui/browsers/BasePlaylistBrowserForm.h"

class TPlaylistFileBrowserForm : public TBasePlaylistBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TPlaylistFileBrowserForm(QWidget* iOwner, const QString& iFilename,
        const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TPlaylistFileBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);

    QString Filename() const { return fFilename; }
    void Reload() override;
    Ref<ISXMLNode> SaveAsXML(const Ref<ISXMLDocument>& iDocument) override;

private:
    QString fFilename;
};
