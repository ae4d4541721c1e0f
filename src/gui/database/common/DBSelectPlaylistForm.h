#pragma once

// TDBSelectPlaylistForm: "Select Playlist", one week of a station's stored hour playlists
// of one sub-playlist as a grid of 24 hours by 7 days (gui/database/common/
// DBSelectPlaylistWeek.h), from which the user picks the hour to open: OK, or a
// double-click on a day cell outside the "Error Check" view. The week buttons step a week
// back and on, the tabs switch the sub-playlist (shown with two or more) and what the cells
// show (the hour's duration, its error check, or a playlist attribute; the view is kept
// per database in the preferences). The grid's menu deletes the focused hour, its day or
// the week shown, each after a question whose default is No, for users above the studio
// level. Its error check loads each hour of the focused hour, its day or the week under a
// progress window and lists the hour's messages (the playlist's own check, its underruns,
// and an hour shorter than its sub-playlist's target duration). With the advertising
// module loaded the menu also refreshes the advertising containers of the stored hours of
// the same ranges, saving a changed hour against the version it was loaded with (an hour
// saved meanwhile by someone else is left as it is and named in the report), and reports
// the containers inspected and changed. The cells carry the icons of their view. Main
// thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "db/intf/DBTypes.h"

#include "core/DateTimeRoutines.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTableWidget;
class TDBSelectPlaylistWeek;

class TDBSelectPlaylistForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBSelectPlaylistForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IDBAccess>& iDBAccess, const QString& iStation, int iSubPlaylist,
        TDateTime iSlot);
    ~TDBSelectPlaylistForm() override;

    TDateTime SelectedSlot() const { return fSelectedSlot; }
    int SelectedSubPlaylist() const { return fSubPlaylist; }
    const TDBSelectPlaylistWeek& Week() const { return *fWeek; }
    // What the menu shows: the delete items only above the studio level.
    QMenu* GridMenu() const { return mnuGrid; }

    QLabel* pnlTop = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QTabBar* tcSubPlaylist = nullptr;
    QTableWidget* vstGrid = nullptr;
    QTabBar* tsViewMode = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QMenu* mnuGrid = nullptr;
    QAction* miErrorCheckSlot = nullptr;
    QAction* miErrorCheckDay = nullptr;
    QAction* miErrorCheckWeek = nullptr;
    QAction* miUpdateAdvertisingSlot = nullptr;
    QAction* miUpdateAdvertisingDay = nullptr;
    QAction* miUpdateAdvertisingWeek = nullptr;
    QAction* miDeleteSlot = nullptr;
    QAction* miDeleteDay = nullptr;
    QAction* miDeleteWeek = nullptr;

protected:
    // The cells' colours follow the skin's mode.
    void SkinChanged() override;

private:
    void LoadWeek(TDateTime iFirstDay);
    void FitDayColumns(const QStringList& iCaptions);
    void ShowCells();
    void FocusSlot(TDateTime iSlot);
    void Delete(int iRange);
    // Checks the hours iFirstHour .. iLastHour of the days iFirstDay .. iLastDay.
    void ErrorCheck(int iFirstDay, int iLastDay, int iFirstHour, int iLastHour);
    void ErrorCheckRange(int iRange);
    // Refreshes the advertising of the stored hours of the range, as ErrorCheck walks it.
    void UpdateAdvertising(int iFirstDay, int iLastDay, int iFirstHour, int iLastHour);
    // The days and hours of a range of the focused cell; false without a focused cell.
    bool RangeOfFocus(
        int iRange, int& oFirstDay, int& oLastDay, int& oFirstHour, int& oLastHour) const;
    void ShowErrorsOfFocusedHour();
    QString PreferencesSection() const;

    std::unique_ptr<TDBSelectPlaylistWeek> fWeek;
    TDBSubPlaylistInfoArray fSubPlaylists;
    int fSubPlaylist = 0;
    QString fStation;
    TDateTime fSelectedSlot = 0;
    QStringList fAttributes;
    std::vector<bool> fCheckBoxes;
};
