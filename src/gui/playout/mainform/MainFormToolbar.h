#pragma once

// TMainFormToolbar: the on-air window's toolbar. It makes the buttons in their order: New,
// Open and Save with their menus of playlist commands, Insert, Edit and Delete on the
// playlists (TMainFormEditActions), Events, Mix Editor, VT, Actions (TMainFormMenus),
// Cartwall, Browser, Database, Tools and the Menu button, whose menu another part fills. It holds
// the actions of the buttons; what they do is connected by the window. The skin's section
// "Toolbar" says which buttons show and how they look (ApplySkin, again at each change of
// the skin). Main thread.

#include "gui/playout/playlistview/PlaylistViewTypes.h"

#include "core/Interface.h"

#include <QObject>

#include <functional>

class IConfigValues;
class IInstanceData;
class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;
class TMainFormEditActions;
class TMainFormMenus;

class TMainFormToolbar : public QObject {
public:
    // iHasEvents: the engine has an event list (the Events button shows).
    TMainFormToolbar(QMainWindow* iWindow, const Ref<IInstanceData>& iInstance,
        TMainFormEditActions& iEditActions, TMainFormMenus& iMenus, bool iHasEvents);

    QToolBar* Toolbar() const { return fToolbar; }
    // The menu of the Menu button ("mnuAbout").
    QMenu* AboutMenu() const { return fAboutMenu; }
    QAction* EventsAction() const { return fEventsAction; }
    QAction* MixEditorAction() const { return fMixEditorAction; }
    QAction* CartwallAction() const { return fCartwallAction; }
    QAction* ToolsAction() const { return fToolsAction; }
    QToolButton* BrowserButton() const { return fBrowserButton; }
    // The Database button ("tbDatabase"), hidden until databases are offered.
    QToolButton* DatabaseButton() const { return fDatabaseButton; }
    void ShowDatabaseButton(bool iShown);

    // The New, Open and Save menus, one group of commands per playlist; with one playlist
    // New is a plain button.
    void BuildContentMenus(
        int iPlaylists, const std::function<void(int, TPlaylistContentCommand)>& iRun);
    // Once there is a cartwall window: the Cartwall button (unless the configuration hides
    // it) and the separator before the tools.
    void ShowCartwallButton();
    void ShowBrowserButton(bool iShown);
    // The Tools button and its separator, while the tools window holds screen objects.
    void ShowToolsButton(bool iShown);
    // The skin's section "Toolbar": ShowNew, ShowOpen, ... ShowAbout and Visible, and the
    // look of the buttons; iSmallIcons: the options' small icons.
    void ApplySkin(bool iSmallIcons);

private:
    QToolButton* AddMenuButton(const QString& iName, const QString& iCaption, QMenu*& oMenu);
    QAction* AddActionButton(const QString& iName, QAction* iAction);
    QAction* NewAction(const QString& iName, const QString& iCaption, bool iCheckable);
    // The buttons' pictures at the icon size, and List, Captions, AutoSize.
    void ApplyLook(const Ref<IConfigValues>& iSkin, bool iSmallIcons);

    QMainWindow* fWindow;
    Ref<IInstanceData> fInstance;
    QToolBar* fToolbar = nullptr;
    QToolButton* fNewButton = nullptr;
    QMenu* fNewMenu = nullptr;
    QMenu* fOpenMenu = nullptr;
    QMenu* fSaveMenu = nullptr;
    QMenu* fAboutMenu = nullptr;
    QAction* fEventsAction = nullptr;
    QAction* fMixEditorAction = nullptr;
    QAction* fCartwallAction = nullptr;
    QAction* fCartwallButtonAction = nullptr;
    QToolButton* fBrowserButton = nullptr;
    QAction* fBrowserButtonAction = nullptr;
    QToolButton* fDatabaseButton = nullptr;
    QAction* fDatabaseButtonAction = nullptr;
    QAction* fToolsAction = nullptr;
    QAction* fToolsButtonAction = nullptr;
    QAction* fToolsSeparators[2] = { nullptr, nullptr };
};
