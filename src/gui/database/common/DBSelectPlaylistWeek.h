#pragma once

// TDBSelectPlaylistWeek: what the playlist selection dialog shows of one week of a
// station's stored hour playlists, without the widgets: 7 days by 24 hours, the week
// starting on the database's first day of the week (1 = Monday ... 7 = Sunday), each cell
// the stored playlist's item count, duration, attributes and the messages of its last
// error check. It reads the reply of GET "/playlists", names the columns and the week,
// gives the texts and icons of the cells in each view, and the ranges of the deletes: an
// hour, a day, and the week that is shown. Main thread only.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <array>

class IPersistentStorage;
class IStrings;

struct TDBSelectPlaylistData {
    int Count = 0;
    double Duration = 0;
    Ref<IStrings> Attributes;
    // Null until the hour was checked.
    Ref<IStrings> Errors;
};

enum class TSelectPlaylistIcon { None, Ok, Error, QuestionMark };

class TDBSelectPlaylistWeek {
public:
    static constexpr int kDays = 7;
    static constexpr int kHours = 24;

    explicit TDBSelectPlaylistWeek(int iFirstDayOfWeek);
    ~TDBSelectPlaylistWeek();

    // The first day of the week that holds iSlot.
    TDateTime WeekOf(TDateTime iSlot) const;
    // Shows the week from iFirstDay (midnight) with every cell empty.
    void SetWeek(TDateTime iFirstDay);
    TDateTime Week() const { return fWeek; }

    // "subplaylist", "from" and "to" of the week's request.
    Ref<IStrings> LoadParameters(int iSubPlaylist) const;
    // The reply's playlists into their cells; an entry outside the week raises.
    void Load(const Ref<IPersistentStorage>& iReply);

    TDBSelectPlaylistData& Cell(int iDay, int iHour);
    const TDBSelectPlaylistData& Cell(int iDay, int iHour) const;
    TDateTime Slot(int iDay, int iHour) const;
    // "ddd ddddd" of a day of the week; "Week %d/%d" with the ISO week of the first day.
    QString DayCaption(int iDay) const;
    QString WeekCaption() const;

    // The views: 0 "Duration", 1 "Error Check", 2 + k the playlist attribute k, whose name
    // and whether it is a check box the caller gives.
    QString Text(int iView, int iDay, int iHour, const QString& iAttribute = {},
        bool iCheckBox = false) const;
    TSelectPlaylistIcon Icon(int iView, int iDay, int iHour, double iTargetDuration,
        const QString& iAttribute = {}, bool iCheckBox = false) const;

    struct TRange {
        TDateTime From = 0;
        TDateTime To = 0;
    };
    static TRange HourRange(TDateTime iSlot);
    static TRange DayRange(TDateTime iSlot);
    // The week that is shown, whatever day starts it.
    TRange WeekRange() const;
    // "delete", "subplaylist", "from" and "to" of a delete.
    static Ref<IStrings> DeleteParameters(const TRange& iRange, int iSubPlaylist);

private:
    int fFirstDayOfWeek;
    TDateTime fWeek = 0;
    std::array<std::array<TDBSelectPlaylistData, kHours>, kDays> fData;
};
