#pragma once

// TDBHistoryEditPlaylistItemPageForm: the "History" page of the item properties dialog for
// an item of one of the instance's music libraries (shown unless its connection hides
// it): when the item was played, for how long, in which studio and before how many
// listeners, as its library lists them for the page's station (its default station when
// it has no such station), newest first and sorted by any column with a click on its
// header (a second click reverses); "Export..." writes the report of the plays in a
// period picked in "Select Period" (gui/database/common/SelectPeriodForm.h) and opens it
// (gui/database/common/DBItemHistory.h). When the library cannot be read the page says
// so above the empty grid and exports nothing. Main thread only.

#include "gui/framework/BasePlaylistItemPageForm.h"

#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class TDBItemHistory;

class TDBHistoryEditPlaylistItemPageForm : public TBasePlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "DBHistory";
    static constexpr std::int32_t kPriority = 99;
    static const TFormClass& Class();

    // The station the next page made is for; the page takes it and clears it.
    static void SetNextStation(const QString& iStation);

    TDBHistoryEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TDBHistoryEditPlaylistItemPageForm() override;

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;

    // The plays loaded, in the library's order.
    const TDBItemHistory& History() const { return *fHistory; }
    // Shows the period dialog and, unless it is cancelled, writes and opens the report.
    void Export();

    // Why the library could not be read; hidden when it could.
    QLabel* lblError;
    QTreeWidget* vstHistory;
    QPushButton* btnExport;

protected:
    void DoLoad() override;
    void DoRelease() override;

private:
    QString fStation;
    QString fDatabaseID;
    std::unique_ptr<TDBItemHistory> fHistory;
};
