#pragma once

// TDBPlaylistToolActions: the playlist page's tools on its tool bar: Insert (a menu entry
// per addable item kind: a new item of that kind, its properties dialog, inserted at the
// playlist view's insertion point on OK), Delete, Import ("Single Playlist...", "Multiple
// Playlists..."), Export (the button and "This Playlist..." save the hour to a file
// proposed as "yyyy-mm-dd-hh"; "Multiple Playlists..."), Generate ("This Playlist..." with
// the template selection and, when the database shows templates in menus, an entry per
// hour template with its music and transition submenus, the assigned ones bold),
// Advertising (with the advertising module: "Insert Advertising", "Update Advertising"),
// "VT" (with the voice-track recorder) and "Mix Editor". What changes the hour is done by
// TDBPlaylistTools; the imports and the generation ask to save first. After each tool the
// page is told to show the slot again (iOnChanged). Main thread only.

#include "core/Interface.h"
#include "core/ProgressIndicatorIntf.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class IDBAccess;
class IFactoryClass;
class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class QAction;
class QMenu;
class QToolBar;
class QWidget;
class TBaseInstanceForm;
class TDBMainActions;
class TDBMainTextPlaylistTreeView;
class TDBPlaylistSlotDialogs;
class TDBPlaylistSlots;
class TDBPlaylistTools;

class TDBPlaylistToolActions : public QObject {
    Q_OBJECT
public:
    TDBPlaylistToolActions(QWidget* iPage, QToolBar* iToolBar, const Ref<IInstanceData>& iInstance,
        const Ref<IDBAccess>& iAccess, TDBPlaylistSlots& iSlots, TDBPlaylistSlotDialogs& iDialogs,
        TDBMainTextPlaylistTreeView* iView, TDBMainActions& iActions,
        std::function<void()> iOnChanged);
    ~TDBPlaylistToolActions() override;

    TDBPlaylistTools& Tools() const { return *fTools; }

    QMenu* mnuInsert = nullptr;
    QMenu* mnuImport = nullptr;
    QMenu* mnuExport = nullptr;
    QMenu* mnuGenerate = nullptr;
    QMenu* mnuAdvertising = nullptr;
    QAction* acImportSingle = nullptr;
    QAction* acImportMultiple = nullptr;
    QAction* acImportContents = nullptr;
    QAction* acMiniScheduler = nullptr;
    QAction* acExportSingle = nullptr;
    QAction* acExportMultiple = nullptr;
    QAction* acGenerateSingle = nullptr;
    QAction* acAdvertising = nullptr;
    QAction* acInsertAdvertising = nullptr;
    QAction* acUpdateAdvertising = nullptr;
    QAction* acVoiceTrack = nullptr;
    QAction* acMixEditor = nullptr;
    QAction* acViewPlaylistColumns = nullptr;

private:
    void CreateMenus(TDBMainActions& iActions, QToolBar* iToolBar);
    void InsertNewItem(const Ref<IFactoryClass>& iClass);
    void ExportSingle();
    void ExportMultiple();
    void ImportSingle();
    void ImportMultiple();
    void ImportContents();
    void MiniScheduler();
    void GenerateSingle();
    // The template entries after the fixed ones, as the database has them now.
    void FillTemplateEntries();
    void GenerateFrom(const QString& iHour, const QString& iMusic, const QString& iTransitions);
    // The work under a progress window titled so: true when it ran to its end; a failure is
    // shown, a cancel is silent.
    bool RunWithProgress(const QString& iTitle, bool iAllowSubIndicators, TAutoClose iAutoClose,
        const std::function<void(const Ref<IProgressIndicator>&)>& iWork);
    void InsertAdvertising();
    void UpdateAdvertising();
    void RecordVoiceTrack();
    // The recorder's voice track, into the library when the database asks for it, then
    // into the hour after item A.
    void VoiceTrackSaved(const Ref<IPlaylistItem>& iVoiceTrack, const Ref<IPlaylistItem>& iItemA,
        const Ref<IPlaylistItem>& iItemB);
    void OpenMixEditor(const Ref<IPlaylist>& iItems, bool iZoom);
    void Changed();

    QWidget* fPage;
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    TDBPlaylistSlots& fSlots;
    TDBPlaylistSlotDialogs& fDialogs;
    TDBMainTextPlaylistTreeView* fView;
    std::function<void()> fOnChanged;
    std::unique_ptr<TDBPlaylistTools> fTools;
    QPointer<TBaseInstanceForm> fMixEditor;
    // The entries of the Generate menu that stay when its template entries are rebuilt.
    int fFixedGenerateEntries = 0;
};
