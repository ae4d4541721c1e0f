#pragma once

// TDBEditPlaylistItemPageForm: the "Scheduling" page of the item properties dialog for an
// item of one of the instance's music libraries (shown unless its connection hides it):
// the item's folders, the dates before and after which it is not scheduled and the hours
// of the week it may be, loaded from the library when the page loads the item and stored
// there when the dialog commits, for users of the manager's level or above
// (gui/database/common/DBItemSchedulingPresenter.h, gui/database/common/DBItemSchedulingView.h).
// When the library cannot be read the page says so in place of its controls, stores
// nothing, and leaves the rest of the dialog to work; a failing save passes on to the
// dialog. Main thread only.

#include "gui/framework/BasePlaylistItemPageForm.h"

#include <memory>

class IDBAccess;
class QLabel;
class QVBoxLayout;
class TDBItemSchedulingPresenter;
class TDBItemSchedulingView;

class TDBEditPlaylistItemPageForm : public TBasePlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "DB";
    static constexpr std::int32_t kPriority = 98;
    static const TFormClass& Class();

    // The station the next page made is for; the page takes it and clears it.
    static void SetNextStation(const QString& iStation);

    TDBEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TDBEditPlaylistItemPageForm() override;

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;

    const QString& Station() const { return fStation; }
    // Null while the page holds no item.
    TDBItemSchedulingPresenter* Presenter() const { return fPresenter.get(); }
    TDBItemSchedulingView* View() const { return fView; }
    // Why the library could not be read; hidden when it could.
    QLabel* lblError;

protected:
    void DoLoad() override;
    void DoSave() override;
    void DoRelease() override;

private:
    QString fStation;
    Ref<IDBAccess> fDBAccess;
    std::unique_ptr<TDBItemSchedulingPresenter> fPresenter;
    TDBItemSchedulingView* fView = nullptr;
    QVBoxLayout* fLayout;
};
