#include "gui/database/common/DBEditPlaylistItemPageForm.h"

#include "gui/database/common/DBItemPages.h"
#include "gui/database/common/DBItemSchedulingPresenter.h"
#include "gui/database/common/DBItemSchedulingView.h"
#include "gui/database/common/DBRequestWait.h"

#include "db/BaseDBConnection.h"
#include "db/DBAccessIntf.h"

#include <QVBoxLayout>

#include <utility>

namespace {

QString& NextStation()
{
    static QString sStation;
    return sStation;
}

} // namespace

const TFormClass& TDBEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TDBEditPlaylistItemPageForm>("Scheduling");
    return sClass;
}

void TDBEditPlaylistItemPageForm::SetNextStation(const QString& iStation)
{
    NextStation() = iStation;
}

TDBEditPlaylistItemPageForm::TDBEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistItemPageForm(iOwner, iInstance, &Class())
    , fStation(std::exchange(NextStation(), QString()))
    , fLayout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("DBEditPlaylistItemPageForm"));
    fLayout->setContentsMargins(0, 0, 0, 0);
}

TDBEditPlaylistItemPageForm::~TDBEditPlaylistItemPageForm()
{
    DoRelease();
}

bool TDBEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return ItemDBConnection(Instance(), iItem, dboDisableSchedulingTab) != nullptr;
}

void TDBEditPlaylistItemPageForm::DoLoad()
{
    const Ref<TBaseDBConnection> connection
        = ItemDBConnection(Instance(), fItem, dboDisableSchedulingTab);
    if (!connection)
        return;
    fDBAccess = connection->CreateAccess(true);
    fPresenter
        = std::make_unique<TDBItemSchedulingPresenter>(fDBAccess, fItem->GetDatabaseID(), fStation);
    RunRequestOffGuiThread(QStringLiteral("DBItemScheduling"), [this] { fPresenter->Load(); });
    fView = new TDBItemSchedulingView(this, *fPresenter);
    fLayout->addWidget(fView);
    fView->ShowLoaded();
}

void TDBEditPlaylistItemPageForm::DoSave()
{
    if (fPresenter)
        RunRequestOffGuiThread(QStringLiteral("DBItemScheduling"), [this] { fPresenter->Save(); });
}

void TDBEditPlaylistItemPageForm::DoRelease()
{
    delete fView;
    fView = nullptr;
    fPresenter.reset();
    fDBAccess = nullptr;
}
