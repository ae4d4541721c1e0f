#pragma once

// TRecycleBinBrowserForm (class ID RecycleBinBrowser, "Recycle Bin"): the items the playout
// engine took out of its playlists, live, newest first, each with the time it started. The
// host keeps at most one such page. Main thread only.

#include "gui/browsers/BasePlaylistBrowserForm.h"

class TRecycleBinBrowserForm : public TBasePlaylistBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TRecycleBinBrowserForm(
        QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TRecycleBinBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);

    bool IsRecycleBin() const override { return true; }

private:
    void Build();
};
