/*
 * Lets the user edit what each region of a container item holds, along with its auto-fill method
 * and filler. The constructor makes one playlist per region and keeps it as long as the page;
 * DoLoad fills these from the item, the tree view shows the one whose tab is selected, DoSave
 * copies them back and DoRelease empties them for the next item. A message queue observes the
 * playlists and refreshes the tab captions when one changes. Region numbers start at 1 and tab
 * indexes at 0, so code crossing between them adds or subtracts one.
 */
#include "core/InstanceDataIntf.h"
#include "gui/editors/RegionContainerEditPlaylistItemPageForm.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/PlaylistDropData.h"
#include "gui/editors/RegionTabCaptions.h"
#include "gui/framework/TextPlaylistTreeView.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/BaseMessage.h"
#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

const TFormClass& TRegionContainerEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TRegionContainerEditPlaylistItemPageForm>("Region Content");
    return sClass;
}

TRegionContainerEditPlaylistItemPageForm::TRegionContainerEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_(QStringLiteral("Region Content")));
    if (const Ref<IStrings> names = iInstance->GetEffectiveRegionNames(false))
        fRegionNames = names->ToStringArray();
    // Region numbers are bytes.
    fRegionNames = fRegionNames.mid(0, 255);
    // Counted after the cut to 255, so the casts to std::uint8_t in DoLoad and DoSave can't wrap;
    // a region 256 would turn into 0.
    fRegionCount = static_cast<int>(fRegionNames.size());
    if (const Ref<IConfiguration> config = iInstance->GetConfig())
        fGracePeriod = config->ReadFloat(QStringLiteral("gui"),
            QStringLiteral("RegionContainerProperties"), QStringLiteral("GracePeriod"), 1.0);

    fMessageQueue = new TVCLMessageQueue(
        iInstance, QStringLiteral("TRegionContainerEditPlaylistItemPageForm"), false);
    fMessageQueue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) {
        if (iMessage->GetMessageType() == QLatin1String("PLAYLIST_CHANGE"))
            UpdateTabCaptions();
    });
    // One slot more than there are regions, so a region number is used directly as the index: 3
    // regions give slots 0 to 3.
    fContent.resize(static_cast<std::size_t>(fRegionCount) + 1);
    fTabCaptions.resize(fRegionCount + 1);
    // Without a playlist factory (the page is made for every item) there is nothing to edit.
    const Ref<IFactory> factory = iInstance->GetFactory();
    for (int region = 1; region <= fRegionCount; ++region) {
        const Ref<IPlaylist> content = factory ? factory->CreatePlaylist() : Ref<IPlaylist>();
        // One playlist that can't be made drops all regions: with a count of 0 the loops over
        // regions do nothing, no tabs are added and Content returns null.
        if (!content) {
            fRegionCount = 0;
            fRegionNames.clear();
            fContent.assign(1, nullptr);
            fTabCaptions = QStringList { QString() };
            break;
        }
        fContent[static_cast<std::size_t>(region)] = content;
        // Observes the page's copies, not the item's own lists, so a change to a copy reaches
        // UpdateTabCaptions without a save.
        fMessageQueue->BeginObserve(Ref<IObservable>(content.get()));
    }

    auto* layout = new QVBoxLayout(this);
    tcRegionContainer = new QTabBar(this);
    tcRegionContainer->setExpanding(false);
    for (const QString& name : fRegionNames)
        tcRegionContainer->addTab(name);
    // Records what the tabs show now, since UpdateTabCaptions only touches tabs whose caption
    // differs from this record.
    for (int region = 1; region <= fRegionCount; ++region)
        fTabCaptions[region] = fRegionNames[region - 1];
    layout->addWidget(tcRegionContainer);
    fContentTreeView = new TTextPlaylistTreeView(
        this, QStringLiteral("RegionContainerContentPlaylist"), iInstance);
    fContentTreeView->header()->setSectionHidden(colTime, true);
    fContentTreeView->header()->setSectionResizeMode(colTitle, QHeaderView::Stretch);
    fContentTreeView->header()->resizeSection(colNumber, 30);
    layout->addWidget(fContentTreeView, 1);
    // Connected only after the tabs and the view exist: QTabBar emits currentChanged when the
    // first tab is added, and ShowSelectedRegion would then use a view not yet created.
    connect(tcRegionContainer, &QTabBar::currentChanged, this, [this] { ShowSelectedRegion(); });

    auto* options = new QGroupBox(_(QStringLiteral("Options")), this);
    auto* form = new QFormLayout(options);
    cbAutoFillMethod = new QComboBox(options);
    for (const char* caption : { "None", "Silence", "Use filler (fade out at end)",
             "Use filler (fade in and play until end)" })
        cbAutoFillMethod->addItem(_(QString::fromLatin1(caption)));
    form->addRow(_(QStringLiteral("Auto fill:")), cbAutoFillMethod);
    auto* fillerRow = new QHBoxLayout;
    edFiller = new QLineEdit(options);
    edFiller->setReadOnly(true);
    edFiller->setAcceptDrops(true);
    // Routes the box's drag and drop events through eventFilter, as a plain QLineEdit is used
    // instead of a subclass.
    edFiller->installEventFilter(this);
    btnFillerEdit = new QPushButton(_(QStringLiteral("Edit...")), options);
    btnFillerClear = new QPushButton(_(QStringLiteral("Clear")), options);
    fillerRow->addWidget(edFiller, 1);
    fillerRow->addWidget(btnFillerEdit);
    fillerRow->addWidget(btnFillerClear);
    form->addRow(_(QStringLiteral("Filler item:")), fillerRow);
    layout->addWidget(options);

    OnEditFiller = [this](const Ref<IPlaylistItem>& iItem) {
        TEditPlaylistItemForm dialog(
            this, Instance(), iItem, nullptr, omDefault, false, false, false);
        return dialog.ShowModal() == mrOk;
    };
    connect(btnFillerEdit, &QPushButton::clicked, this, [this] {
        // The dialog's result is not used: the text is refreshed either way, and fFiller stays the
        // same reference.
        if (fFiller && OnEditFiller)
            OnEditFiller(fFiller);
        UpdateFillerDisplay();
    });
    connect(btnFillerClear, &QPushButton::clicked, this, [this] { btnFillerClearClick(); });
    UpdateFillerDisplay();
}

TRegionContainerEditPlaylistItemPageForm::~TRegionContainerEditPlaylistItemPageForm()
{
    // The queue's handler captures this page and reads its members, so the queue goes first, while
    // they still exist.
    delete fMessageQueue;
    fMessageQueue = nullptr;
}

bool TRegionContainerEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return Supports<IRegionContainerPlaylistItem>(iItem) != nullptr;
}

Ref<IPlaylist> TRegionContainerEditPlaylistItemPageForm::Content(int iRegion) const
{
    // Also covers region 0, which ShowSelectedRegion passes when no tab is selected.
    return iRegion >= 1 && iRegion <= fRegionCount ? fContent[static_cast<std::size_t>(iRegion)]
                                                   : Ref<IPlaylist>();
}

void TRegionContainerEditPlaylistItemPageForm::DoLoad()
{
    const Ref<IRegionContainerPlaylistItem> container
        = Supports<IRegionContainerPlaylistItem>(fItem);
    if (!container)
        return;
    for (int region = 1; region <= fRegionCount; ++region)
        fContent[static_cast<std::size_t>(region)]->Assign(
            Ref<ISerializable>(container->GetContent(static_cast<std::uint8_t>(region)).get()));
    // Rows stand for the enum's numeric values, so the captions added in the constructor must stay
    // in the order of TAutoFillMethod.
    cbAutoFillMethod->setCurrentIndex(static_cast<int>(container->GetAutoFillMethod()));
    fFiller = container->GetFiller();
    // Called directly because loading an item doesn't change the selected tab, so currentChanged
    // wouldn't fire, and an earlier DoRelease leaves the view without a list.
    ShowSelectedRegion();
    UpdateTabCaptions();
    UpdateFillerDisplay();
}

void TRegionContainerEditPlaylistItemPageForm::DoSave()
{
    const Ref<IRegionContainerPlaylistItem> container
        = Supports<IRegionContainerPlaylistItem>(fItem);
    if (!container)
        return;
    for (int region = 1; region <= fRegionCount; ++region)
        container->GetContent(static_cast<std::uint8_t>(region))
            ->Assign(Ref<ISerializable>(fContent[static_cast<std::size_t>(region)].get()));
    // An index of -1, meaning no row is selected, is saved as the first method.
    container->SetAutoFillMethod(
        static_cast<TAutoFillMethod>(std::max(0, cbAutoFillMethod->currentIndex())));
    container->SetFiller(fFiller);
}

void TRegionContainerEditPlaylistItemPageForm::DoRelease()
{
    // Empties the playlists but keeps them, as the queue observes these very objects and the next
    // DoLoad assigns into them.
    for (int region = 1; region <= fRegionCount; ++region)
        fContent[static_cast<std::size_t>(region)]->Clear();
    fContentTreeView->SetList({});
    fFiller = nullptr;
}

void TRegionContainerEditPlaylistItemPageForm::ShowSelectedRegion()
{
    const int region = tcRegionContainer->currentIndex() + 1;
    const Ref<IPlaylist> content = Content(region);
    fContentTreeView->SetList(content ? Ref<IBaseList>(content.get()) : Ref<IBaseList>());
}

void TRegionContainerEditPlaylistItemPageForm::UpdateTabCaptions()
{
    std::vector<TRegionTabInfo> regions;
    for (int region = 1; region <= fRegionCount; ++region) {
        const Ref<IPlaylist>& content = fContent[static_cast<std::size_t>(region)];
        regions.push_back(
            { fRegionNames[region - 1], content->GetEffectiveDuration(), content->GetCount() > 0 });
    }
    // All captions are worked out again, since one region's change can alter the others: with a
    // grace of 1 s and regions of 60 s and 50 s, the second is shown as 10 s short; once it grows
    // to 70 s, the first is.
    const QStringList captions = RegionTabCaptions(regions, fGracePeriod);
    for (int region = 1; region <= fRegionCount; ++region)
        if (captions[region - 1] != fTabCaptions[region]) {
            fTabCaptions[region] = captions[region - 1];
            tcRegionContainer->setTabText(region - 1, captions[region - 1]);
        }
}

void TRegionContainerEditPlaylistItemPageForm::UpdateFillerDisplay()
{
    edFiller->setText(
        fFiller ? fFiller->GetTitle() : _(QStringLiteral("(Drag and drop an item here)")));
    btnFillerEdit->setEnabled(fFiller != nullptr);
    btnFillerClear->setEnabled(fFiller != nullptr);
}

bool TRegionContainerEditPlaylistItemPageForm::CanDropFiller(const QMimeData* iData)
{
    const Ref<IPlaylist> playlist = DroppedPlaylist(Instance(), iData, edFiller);
    if (!playlist)
        return false;
    // From a view inside the program the first item is taken; from outside only one.
    return IsInternalPlaylistDrop(iData) || playlist->GetCount() == 1;
}

bool TRegionContainerEditPlaylistItemPageForm::DropFiller(const QMimeData* iData)
{
    if (!CanDropFiller(iData))
        return false;
    const Ref<IPlaylist> playlist = DroppedPlaylist(Instance(), iData, edFiller);
    // The clone makes the filler separate from the item in the list it was dragged from. The count
    // is checked because CanDropFiller lets a drag from inside the program through without looking
    // at it.
    fFiller = playlist->GetCount() > 0
        ? Supports<IPlaylistItem>(Supports<ISerializable>(playlist->GetItem(0))->Clone())
        : Ref<IPlaylistItem>();
    UpdateFillerDisplay();
    return true;
}

void TRegionContainerEditPlaylistItemPageForm::btnFillerClearClick()
{
    fFiller = nullptr;
    UpdateFillerDisplay();
}

// Drag and drop events on the filler box end here with true, even when refused, so QLineEdit's own
// handling never sees them.
bool TRegionContainerEditPlaylistItemPageForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched != edFiller)
        return TBaseEditPlaylistItemPageForm::eventFilter(iWatched, iEvent);
    switch (iEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* event = static_cast<QDragMoveEvent*>(iEvent);
        if (CanDropFiller(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* event = static_cast<QDropEvent*>(iEvent);
        if (DropFiller(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
        return true;
    }
    default:
        return TBaseEditPlaylistItemPageForm::eventFilter(iWatched, iEvent);
    }
}
