#pragma once

// TPlaylistEditorForm ("Playlist Editor"): the page that edits a small playlist another
// object holds (the fixed items of the hour template's external position): a plain text
// view of it, "Add..." with every addable item kind, "File(s)..." and "File on HTTP/FTP
// server..." inserting at the end, "Properties..." and "Delete" on the focused item, and
// "Load..." (the loaded file replaces the content of the same playlist object) and "Save
// As..." (both disabled without a playlist). A new item is added only when its properties
// dialog is closed with OK. Main thread only.

#include "gui/framework/BaseListConfigPageForm.h"

class IPlaylist;
class TTextPlaylistTreeView;

class TPlaylistEditorForm : public TBaseListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    // iConfigName: the section the view keeps its column layout under.
    TPlaylistEditorForm(
        QWidget* iOwner, const QString& iConfigName, const Ref<IInstanceData>& iInstance);
    ~TPlaylistEditorForm() override;

    const Ref<IPlaylist>& Playlist() const { return fPlaylist; }
    void SetList(const Ref<IBaseList>& iList) override;
    void AddItem(const Ref<IInterface>& iItem) override;
    void ConfigureFocusedItem() override;
    void UpdateActions() override;

    // The toolbar's own work (also for callers that drive the page without a user).
    void InsertFilesClick();
    void InsertURLClick();
    void LoadClick();
    void SaveAsClick();

    QAction* acLoad;
    QAction* acSaveAs;
    QAction* acInsertFiles;
    QAction* acInsertURL;

protected:
    void FormCreate() override;

private:
    QString fConfigName;
    TTextPlaylistTreeView* fPlaylistView = nullptr;
    Ref<IPlaylist> fPlaylist;
};
