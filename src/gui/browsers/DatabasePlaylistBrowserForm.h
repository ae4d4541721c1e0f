#pragma once

// TDatabasePlaylistBrowserForm (class ID DatabasePlaylistBrowser, "Database Playlist"): the
// playlist of one hour of a database (TDatabasePlaylistPresenter), read-only and in its
// order. Above the list: the entry box (hidden with a single entry), the date, the
// previous and next buttons around the hour box ("Now", then each hour) and the menu
// button (load or append into the first playout playlist, copy to the clipboard); below
// it, the error of a load that failed. Main thread only.

#include "gui/browsers/BasePlaylistBrowserForm.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QToolButton;
class TDatabasePlaylistPresenter;

class TDatabasePlaylistBrowserForm : public TBasePlaylistBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TDatabasePlaylistBrowserForm(
        QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TDatabasePlaylistBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);
    ~TDatabasePlaylistBrowserForm() override;

    TDatabasePlaylistPresenter& Presenter() const { return *fPresenter; }
    QComboBox* DatabaseBox() const { return fDatabaseID; }
    QComboBox* HourBox() const { return fPlaylistHour; }
    QDateEdit* DateBox() const { return fPlaylistDate; }
    QLabel* ErrorLabel() const { return fErrorMessage; }
    QToolButton* PreviousButton() const { return fPrevious; }
    QToolButton* NextButton() const { return fNext; }
    QMenu* ActionsMenu() const { return fActions; }
    void Reload() override;

private:
    void Build();
    void ShowState();

    std::unique_ptr<TDatabasePlaylistPresenter> fPresenter;
    QComboBox* fDatabaseID = nullptr;
    QDateEdit* fPlaylistDate = nullptr;
    QToolButton* fPrevious = nullptr;
    QComboBox* fPlaylistHour = nullptr;
    QToolButton* fNext = nullptr;
    QToolButton* fMenuButton = nullptr;
    QLabel* fErrorMessage = nullptr;
    QMenu* fActions = nullptr;
    bool fShowing = false;
};
