/*
 * Keeps the page almost empty until an item arrives: the constructor lays out only a hidden error
 * label, and DoLoad opens a database access, has a presenter read the item off the GUI thread and
 * then puts a view over that presenter. DoSave sends the presenter's state back through the same
 * request helper. DoRelease takes down view, presenter and access, in that order. The station
 * comes in through a static slot that the constructor empties.
 */
#include "gui/database/common/DBEditPlaylistItemPageForm.h"

#include "gui/database/common/DBItemPages.h"
#include "gui/database/common/DBItemSchedulingPresenter.h"
#include "gui/database/common/DBItemSchedulingView.h"
#include "gui/database/common/DBRequestWait.h"

#include "app/DBConnectionIntf.h"
#include "db/intf/DBAccessIntf.h"

#include "platform/i18n/Translate.h"

#include <QLabel>
#include <QVBoxLayout>

#include <exception>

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
    , lblError(new QLabel(this))
    , fStation(std::exchange(NextStation(), QString()))
    , fLayout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("DBEditPlaylistItemPageForm"));
    fLayout->setContentsMargins(0, 0, 0, 0);
    lblError->setWordWrap(true);
    lblError->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblError->hide();
    fLayout->addWidget(lblError);
}

TDBEditPlaylistItemPageForm::~TDBEditPlaylistItemPageForm()
{
    // Needed although the members clean up after themselves: they go before ~QWidget deletes its
    // children, so the view would outlive the presenter it was made over.
    DoRelease();
}

bool TDBEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return ItemDBConnection(Instance(), iItem, dboDisableSchedulingTab) != nullptr;
}

void TDBEditPlaylistItemPageForm::DoLoad()
{
    const Ref<IDBConnection> connection
        = ItemDBConnection(Instance(), fItem, dboDisableSchedulingTab);
    // Without a connection the page stays blank and has no presenter, so DoSave sends nothing.
    if (!connection)
        return;
    try {
        fDBAccess = connection->CreateAccess(true);
        fPresenter = std::make_unique<TDBItemSchedulingPresenter>(
            fDBAccess, fItem->GetDatabaseID(), fStation);
        RunRequestOffGuiThread(QStringLiteral("DBItemScheduling"), [this] { fPresenter->Load(); });
    } catch (const std::exception& e) {
        // Drops the presenter, so that a later DoSave stores nothing over data that was never
        // read. It also hides lblError, which is why the text is set and shown only afterwards.
        DoRelease();
        lblError->setText(_("The scheduling of this item cannot be read from its library: %1")
                              .arg(QString::fromUtf8(e.what())));
        lblError->show();
        return;
    }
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
    lblError->hide();
    delete fView;
    fView = nullptr;
    fPresenter.reset();
    fDBAccess = nullptr;
}
