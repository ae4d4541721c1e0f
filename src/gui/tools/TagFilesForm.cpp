#include "gui/tools/TagFilesForm.h"

#include "gui/framework/BrowserHostIntf.h"
#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/LiveSystemLogViewerForm.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The right pane's width when the window is as wide as it starts.
constexpr int kRightWidth = 780;

// The folder the first folder tree shows: the desktop, else the home folder.
QString DesktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return QDir(desktop).exists() ? desktop : QDir::homePath();
}

} // namespace

const TFormClass& TTagFilesForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("TagFiles");
        c.Description = QStringLiteral("File Tagger");
        c.PreferencesSection = QStringLiteral("TagMain");
        return c;
    }();
    return sClass;
}

TTagFilesForm::TTagFilesForm(const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(nullptr, iInstance, &Class())
{
    setObjectName(QStringLiteral("TagFilesForm"));
    setWindowTitle(QStringLiteral("K&V STROVEL ") + _("File Tagger"));
    resize(1008, 621);

    auto* layout = new QHBoxLayout(this);
    pnlBrowser = new QWidget(this);
    pnlBrowser->setObjectName(QStringLiteral("pnlBrowser"));
    auto* browserLayout = new QVBoxLayout(pnlBrowser);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlBrowser, 1);
    pnlBrowser->setMinimumWidth(180);

    pnlRight = new QWidget(this);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    pnlRight->setMinimumWidth(kRightWidth);
    pnlRight->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    pnlRight->setAcceptDrops(true);
    pnlRight->installEventFilter(this);
    auto* rightLayout = new QVBoxLayout(pnlRight);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    lblHint = new QLabel(_("Double click an audio file to start tagging."), pnlRight);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setAlignment(Qt::AlignCenter);
    lblHint->setWordWrap(true);
    rightLayout->addWidget(lblHint);
    layout->addWidget(pnlRight, 0);

    // The host's class picks its style from the browser options.
    if (TBaseInstanceForm* host = CreateBrowserHostForm(pnlBrowser, iInstance)) {
        host->setParent(pnlBrowser, Qt::Widget);
        browserLayout->addWidget(host);
        host->show();
        fBrowserForm = host;
        fBrowserHost = AsBrowserHost(host);
        fBrowserHost->SetOnBrowserInsert(
            [this](const Ref<IPlaylist>& iItems, TInsertPosition iPosition) {
                EditFirstItem(iItems, iPosition);
            });
        LoadPreset();
        if (fBrowserHost->BrowserCount() == 0)
            fBrowserHost->AddDirectoryTreeBrowser(DesktopFolder());
    }
}

TTagFilesForm::~TTagFilesForm()
{
    SavePreset();
    // The dialog goes while this window is whole: its going shows the hint.
    if (fEmbedded)
        disconnect(fEmbedded, nullptr, this, nullptr);
    EditPlaylistItemWindows().CloseAll();
    delete fEmbedded.data();
    fBrowserHost = nullptr;
    delete fBrowserForm.data();
}

QString TTagFilesForm::PresetFile() const
{
    return QDir(Instance()->GetRootFolder()).filePath(QStringLiteral("QuorvaneTag.qvb"));
}

void TTagFilesForm::LoadPreset()
{
    try {
        Ref<ISXMLDocument> document = CreateXMLDocFromFile(PresetFile());
        fBrowserHost->LoadBrowsersFromXML(document->GetDocumentElement());
    } catch (const std::exception&) {
        // No preset yet, or a broken one: the default browser serves.
    }
}

void TTagFilesForm::SavePreset()
{
    if (!fBrowserHost)
        return;
    try {
        Ref<ISXMLDocument> document = CreateXMLDoc();
        document->SetDocumentElement(fBrowserHost->SaveBrowsersAsXML(document));
        document->SaveToFile(PresetFile(), true);
    } catch (const std::exception&) {
        // A window that goes has nobody left to tell; the next start gives the default.
    }
}

void TTagFilesForm::EditFirstItem(const Ref<IPlaylist>& iItems, TInsertPosition)
{
    if (!iItems || iItems->GetCount() == 0)
        return;
    const Ref<IPlaylistItem> item = iItems->GetItem(0);
    IEditPlaylistItemWindows& windows = EditPlaylistItemWindows();
    windows.CloseAll();
    QWidget* dialog = nullptr;
    try {
        dialog = windows.Embed(pnlRight, Instance(), item);
    } catch (const Exception&) {
        dialog = nullptr;
    }
    fEmbedded = dialog;
    if (!dialog)
        return;
    pnlRight->layout()->addWidget(dialog);
    // The pane is as wide as the dialog needs, so that nothing of it is cut off.
    pnlRight->setMinimumWidth(std::max(kRightWidth, dialog->minimumSizeHint().width()));
    dialog->show();
    lblHint->hide();
    // The hint returns when OK or Cancel closes the dialog.
    connect(dialog, &QObject::destroyed, this, [this](QObject* iGone) {
        if (!fEmbedded || fEmbedded.data() == iGone)
            lblHint->show();
    });
}

void TTagFilesForm::showEvent(QShowEvent* iEvent)
{
    TBaseInstanceForm::showEvent(iEvent);
    if (!fFirstShow)
        return;
    fFirstShow = false;
    // After the window is on screen, so that the box has a window to stand over.
    QTimer::singleShot(
        0, this, [this] { TLiveSystemLogViewerForm::CheckStartupErrors(Instance(), true); });
}

bool TTagFilesForm::AcceptsDrop(const QMimeData* iData) const
{
    return bool(DraggedListPlaylist(iData));
}

bool TTagFilesForm::DropItems(const QMimeData* iData)
{
    const Ref<IPlaylist> items = DraggedListPlaylist(iData);
    if (!items)
        return false;
    // After the drag has ended, as the dialog's first show runs the preview.
    QTimer::singleShot(0, this, [this, items] { EditFirstItem(items); });
    return true;
}

bool TTagFilesForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched == pnlRight) {
        if (iEvent->type() == QEvent::DragEnter || iEvent->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(iEvent);
            if (AcceptsDrop(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (iEvent->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(iEvent);
            if (DropItems(drop->mimeData()))
                drop->acceptProposedAction();
            return true;
        }
    }
    return TBaseInstanceForm::eventFilter(iWatched, iEvent);
}
