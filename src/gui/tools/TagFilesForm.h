#pragma once

// TTagFilesForm: the file tagger's window ("File Tagger"): a browser host on the left and,
// on the right, the item properties dialog of the file picked in a browser (double click,
// Enter, a BROWSER INSERT command) or dropped on the right pane, so that the tags and cue
// data of files are edited without the playout engine. A new pick closes the dialog open
// before (its own close handling decides about unsaved changes); of several items only
// the first is edited. The browsers are kept in "QuorvaneTag.qvb" in the root folder:
// read when the window is made (a missing or broken file gives one folder tree on the
// desktop, without a word), written when it goes. The placement is kept under "TagMain".
// The host comes from the class factory (BrowserHostIntf.h), the dialog through the
// framework's seam (EditPlaylistItemWindows.h), which the run mode fills. Main thread only.

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/BrowserTypes.h"

#include <QPointer>

class IBrowserHostWindow;
class IPlaylist;
class QLabel;
class QMimeData;

class TTagFilesForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    static const TFormClass& Class();

    explicit TTagFilesForm(const Ref<IInstanceData>& iInstance);
    // Writes the preset, then frees the open item dialogs and the host.
    ~TTagFilesForm() override;

    // The browsers' file: QuorvaneTag.qvb in the root folder.
    QString PresetFile() const;
    // Opens the first item of the playlist on the right; nothing for an empty one.
    void EditFirstItem(const Ref<IPlaylist>& iItems, TInsertPosition iPosition = ipAuto);

    // What the right pane does with a drag: it takes the playlist a view of the program
    // hands out (a browser, a playlist), nothing else; a drop opens its first item once
    // the drag is over. DropItems is false for a drop it refuses.
    bool AcceptsDrop(const QMimeData* iData) const;
    bool DropItems(const QMimeData* iData);

    IBrowserHostWindow* BrowserHost() const { return fBrowserHost; }
    QWidget* BrowserForm() const { return fBrowserForm; }
    // The dialog open on the right, or none.
    QWidget* EmbeddedItem() const { return fEmbedded; }

    QWidget* pnlBrowser = nullptr;
    QWidget* pnlRight = nullptr;
    QLabel* lblHint = nullptr;

protected:
    void showEvent(QShowEvent* iEvent) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void LoadPreset();
    void SavePreset();

    IBrowserHostWindow* fBrowserHost = nullptr;
    QPointer<QWidget> fBrowserForm;
    QPointer<QWidget> fEmbedded;
    bool fFirstShow = true;
};
