#include "gui/cartwall/CartwallForm.h"

#include "gui/cartwall/CartwallDialogPrompts.h"
#include "gui/cartwall/CartwallDrops.h"
#include "gui/cartwall/CartwallPageFiles.h"
#include "gui/cartwall/CartwallPageForm.h"
#include "gui/cartwall/EditCartwallPageForm.h"

#include "gui/framework/MenuText.h"
#include "gui/framework/CustomColors.h"
#include "gui/framework/GUITypes.h"
#include "gui/framework/WaveformStrip.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/QtColor.h"
#include "gui/widgets/ALButtonToolbarController.h"

#include "playout/CartwallIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"
#include "playout/SourceControlIntf.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QActionGroup>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using TToolbar = TALButtonToolbarController<TCartwallToolbarButton>;

// A round tab image: green for a page at rest, red while its carts play.
QIcon TabIcon(bool iPlaying)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    painter.setBrush(iPlaying ? QColor(0xE0, 0x30, 0x30) : QColor(0x30, 0xB0, 0x40));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pixmap);
}

Ref<ICartwallControl> EngineCartwall(const Ref<IInstanceData>& iInstance)
{
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(iInstance);
    const Ref<ICartwallControl> cartwall = engine ? engine->GetCartwallControl() : nullptr;
    if (!cartwall)
        throw Exception(QStringLiteral("The playout engine has no cartwall"));
    return cartwall;
}

// The colours of the page tabs that a skin may set, with their defaults in light and
// dark mode (the platform's $BBGGRR form).
struct TTabColor {
    const char* Key;
    TColor Light;
    TColor Dark;
};
constexpr TColor kButtonFace = clNone; // the window's own button colour
const TTabColor kTabColors[] = {
    { "ColorTabActive", 0xFFFFFF, 0x4F4737 },
    { "ColorTabInActive", 0xFFFFFF, 0x3B352A },
    { "ColorTabHot", 0xFFFFFF, 0x3B352A },
    { "ColorTxtActive", 0x000000, 0xFFFFFF },
    { "ColorTxtInActive", 0x000000, 0xFFFFFF },
    { "ColorTxtHot", 0x000000, 0xFFFFFF },
    { "ColorBrdActive", 0x000000, 0x000000 },
    { "ColorBrdBottom", 0x808080, 0x808080 },
    { "ColorBackground", kButtonFace, 0x4F4737 },
};

QString CssColor(TColor iColor, const QColor& iDefault)
{
    return (iColor == clNone ? iDefault : ToQColor(iColor)).name();
}

} // namespace

const TFormClass& TCartwallForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("TCartwallForm");
        c.Description = QStringLiteral("Cartwall");
        // No placement of its own: the main form places a window of its own under
        // "Cartwall" as its options say, and a docked one has none.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) -> TBaseInstanceForm* {
            const Ref<IConfiguration> config = iInstance->GetConfig();
            const bool standalone = config
                && config->ReadOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"),
                    QStringLiteral("OwnWindow"), false);
            return new TCartwallForm(iOwner, standalone, EngineCartwall(iInstance), iInstance);
        };
        return c;
    }();
    return sClass;
}

TCartwallForm::TCartwallForm(QWidget* iOwner, bool iStandalone,
    const Ref<ICartwallControl>& iCartwall, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iStandalone ? nullptr : iOwner, iInstance, &Class())
    , fStandalone(iStandalone)
    , fCartwall(iCartwall)
{
    setObjectName(QStringLiteral("CartwallForm"));
    AnnounceShowAndHide(QStringLiteral("CARTWALL_SHOW"), QStringLiteral("CARTWALL_HIDE"));
    setWindowTitle(_("Cartwall"));
    // A stand-alone window has a task-bar button of its own; else a panel of its owner.
    setWindowFlags(iStandalone ? Qt::Window : Qt::Widget);
    setAcceptDrops(true);
    resize(690, 408);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fToolbarPanel = new QWidget(this);
    fToolbarPanel->setObjectName(QStringLiteral("pnlToolbar"));
    fToolbarPanel->setFixedHeight(40);
    layout->addWidget(fToolbarPanel);
    fTabRow = new QWidget(this);
    fTabRow->setObjectName(QStringLiteral("stPages"));
    auto* tabLayout = new QHBoxLayout(fTabRow);
    tabLayout->setContentsMargins(2, 0, 2, 0);
    tabLayout->setSpacing(2);
    fTabs = new QTabBar(fTabRow);
    fTabs->setTabsClosable(true);
    fTabs->setMovable(true);
    fTabs->setExpanding(false);
    fTabs->setDrawBase(false);
    fTabs->setUsesScrollButtons(true);
    fTabs->setFocusPolicy(Qt::TabFocus);
    fAddPage = new QToolButton(fTabRow);
    fAddPage->setText(QStringLiteral("+"));
    fAddPage->setToolTip(_("New Page"));
    fAddPage->setAutoRaise(true);
    tabLayout->addWidget(fTabs);
    tabLayout->addWidget(fAddPage);
    tabLayout->addStretch(1);
    fTabRow->setMinimumHeight(30);
    layout->addWidget(fTabRow);
    fPageArea = new QWidget(this);
    auto* pageLayout = new QVBoxLayout(fPageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fPageArea, 1);

    fPrompts = std::make_unique<TCartwallDialogPrompts>(this);
    fFiles = std::make_unique<TCartwallPageFiles>(Instance(), fCartwall, *fPrompts);

    fToolbar = std::make_unique<TToolbar>(fToolbarPanel, SkinManager());
    fToolbar->SetOnButtonClick([this](TToolbar*, TCartwallToolbarButton iButton,
                                   Qt::KeyboardModifiers) { ToolbarButtonClick(iButton); });
    BuildMenus();
    fToolbar->SetPopupMenu(ctbMenu, fPopup);
    fToolbar->SetPopupMenu(ctbOpenPage, fOpenMenu);
    fToolbar->SetPopupMenu(ctbSavePage, fSaveMenu);
    const TCartwallOptions options = fCartwall->GetOptions();
    fToolbar->SetVisible(ctbOnAir, options.Contains(coOnAirButton));
    fToolbar->SetVisible(ctbPFL, options.Contains(coPFLButton));
    // The waveform of the cart that started last, with the options of the window's keys.
    auto* waveformPanel = fToolbar->GetButtonPanel(ctbWaveform);
    fWaveform = CreateWaveformStrip(waveformPanel, Instance());
    if (!waveformPanel->layout())
        (new QVBoxLayout(waveformPanel))->setContentsMargins(0, 0, 0, 0);
    waveformPanel->layout()->addWidget(fWaveform->Widget());
    QStringList waveformOptions;
    const Ref<IConfiguration> config = Instance()->GetConfig();
    for (const QString& key : WaveformOptionKeys()) {
        const bool byDefault = key == QLatin1String("Visible")
            || key == QLatin1String("CurrentPositionLine")
            || key == QLatin1String("CurrentPositionColor") || key == QLatin1String("CueData")
            || key == QLatin1String("MouseNavigation");
        if (config ? config->ReadOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"),
                QStringLiteral("Waveform") + key, byDefault)
                   : byDefault)
            waveformOptions << key;
    }
    fWaveform->SetOptionKeys(waveformOptions);
    fWaveform->SetPositionSource(
        [this] {
            const Ref<ISourceControl> control = fCurrentPlayerControl
                ? fCurrentPlayerControl->GetCurrentSourceControl()
                : nullptr;
            return fCurrentItem && control && control->IsCueable() ? control->GetPosition() : 0.0;
        },
        [this](double iSeconds) {
            if (const Ref<ISourceControl> control = fCurrentPlayerControl
                    ? fCurrentPlayerControl->GetCurrentSourceControl()
                    : nullptr)
                control->SetPosition(iSeconds);
        });
    const bool waveformVisible = waveformOptions.contains(QStringLiteral("Visible"));
    fToolbar->SetVisible(ctbWaveform, waveformVisible);
    fFiles->LoadFavorites();
    LoadFavoritesMenu();
    fToolbar->SetVisible(ctbFavorites, !fFiles->Favorites().Files().isEmpty());

    connect(fAddPage, &QToolButton::clicked, this, [this] { NewPageClick(); });
    connect(fTabs, &QTabBar::tabCloseRequested, this, [this](int iIndex) { ClosePage(iIndex); });
    connect(fTabs, &QTabBar::tabMoved, this, [this](int iFrom, int iTo) {
        if (fDontUpdate)
            return;
        fDontUpdate = true;
        fCartwall->MovePage(iFrom, iTo);
        fDontUpdate = false;
    });
    connect(fTabs, &QTabBar::currentChanged, this, [this](int iIndex) {
        if (!fDontUpdate && iIndex >= 0 && iIndex < fCartwall->GetPages()->GetCount())
            fCartwall->SetActivePageIndex(iIndex);
    });

    fPresenter = std::make_unique<TCartwallPresenter>(
        Instance(), fCartwall, static_cast<ICartwallWindowHost*>(this));
    UpdatePageForm();
    UpdateToolbar();
}

TCartwallForm::~TCartwallForm()
{
    fPresenter->SetHost(nullptr);
    delete fPageForm;
    fPageForm = nullptr;
    // The strip goes with its panel, which the toolbar frees.
    fWaveform = nullptr;
    fToolbar.reset();
}

void TCartwallForm::BuildMenus()
{
    fPopup = new QMenu(this);
    fPopup->setObjectName(QStringLiteral("poPopup"));
    fPopup->addAction(_("Open audio files..."), this, [this] {
        QStringList extensions;
        const Ref<IFactory> factory = Instance()->GetFactory();
        if (const Ref<IStrings> list = factory ? factory->GetAudioFileExtensions() : nullptr)
            for (int i = 0; i < list->GetCount(); ++i)
                extensions << list->GetItem(i);
        TFileDialogRequest request;
        request.Title = _("Insert Files");
        request.Filter = GetAudioFileFilter(extensions);
        request.Multiple = true;
        const TFileDialogResult result = fPrompts->RunFileDialog(request);
        if (!result.Accepted || result.Files.isEmpty() || !factory)
            return;
        const Ref<IStrings> files = CreateStrings();
        for (const QString& file : result.Files)
            files->Add(file);
        const Ref<IPlaylist> playlist
            = InsertFilesIntoPlaylist(Instance(), files, factory->GetDefaultImportTasks());
        if (!playlist)
            return;
        if (fPageForm)
            fPageForm->AudioItemsDroppedAt(
                fPageForm->ClientToGrid(fPageForm->mapFromGlobal(fLastMouseScreenPos)), playlist);
        else
            ItemsDropped(playlist);
    });
    fPopup->addSeparator();
    fRename = fPopup->addAction(_("Rename Page"), this, [this] { RenamePage(); });
    fPageSettings = fPopup->addAction(_("Page Settings..."), this, [this] { PageSettings(); });
    fPopup->addSeparator();
    fNumberingMenu = fPopup->addMenu(_("Numbering"));
    auto* numbering = new QActionGroup(fNumberingMenu);
    for (int i = 0; i < EnumTypeInfo<TCartwallNumbering>().Count(); ++i) {
        QAction* action = fNumberingMenu->addAction(
            _(EnumValueToCaption(&EnumTypeInfo<TCartwallNumbering>(), i)), this,
            [this, i] { fCartwall->SetNumbering(static_cast<TCartwallNumbering>(i)); });
        action->setCheckable(true);
        action->setData(i);
        numbering->addAction(action);
    }
    fOptionsMenu = fPopup->addMenu(_("Options"));
    for (int i = 0; i < EnumTypeInfo<TCartwallOption>().Count(); ++i) {
        const auto option = static_cast<TCartwallOption>(i);
        if (option == coOnAirButton || option == coPFLButton)
            continue;
        QAction* action
            = fOptionsMenu->addAction(_(EnumValueToCaption(&EnumTypeInfo<TCartwallOption>(), i)));
        action->setCheckable(true);
        action->setData(i);
        connect(action, &QAction::triggered, this, [this] {
            // The listed options as checked; the two toolbar options stay as they are.
            TCartwallOptions options = fCartwall->GetOptions();
            for (QAction* a : fOptionsMenu->actions()) {
                const auto o = static_cast<TCartwallOption>(a->data().toInt());
                if (a->isChecked())
                    options.Include(o);
                else
                    options.Exclude(o);
            }
            fCartwall->SetOptions(options);
        });
    }
    connect(fPopup, &QMenu::aboutToShow, this, [this] { PreparePageMenu(QCursor::pos()); });

    fOpenMenu = new QMenu(this);
    fOpenMenu->setObjectName(QStringLiteral("mnuOpen"));
    fOpenMenu->addAction(_("Open Page..."), this, [this] { fFiles->OpenPageDialog(); });
    fOpenMenu->addSeparator();
    fOpenMenu->addAction(_("Load Preset..."), this, [this] { fFiles->LoadPresetDialog(); });
    fOpenMenu->addAction(
        _("Load Default Preset"), this, [this] { fFiles->LoadDefaultPresetWithPrompt(); });

    fSaveMenu = new QMenu(this);
    fSaveMenu->setObjectName(QStringLiteral("mnuSave"));
    fSavePage = fSaveMenu->addAction(
        _("Save Page..."), this, [this] { fFiles->SavePageDialog(fCartwall->GetActivePage()); });
    fSaveMenu->addSeparator();
    fSaveMenu->addAction(_("Save Preset..."), this, [this] { fFiles->SavePresetDialog(); });
    fSaveMenu->addAction(
        _("Save Default Preset"), this, [this] { fFiles->SaveDefaultPresetWithPrompt(); });
    connect(fSaveMenu, &QMenu::aboutToShow, this,
        [this] { fSavePage->setEnabled(fTabs->currentIndex() >= 0); });

    fFavoritesMenu = new QMenu(this);
    fFavoritesMenu->setObjectName(QStringLiteral("mnuFavorites"));
}

void TCartwallForm::PreparePageMenu(const QPoint& iScreenPos)
{
    fLastMouseScreenPos = iScreenPos;
    const bool shown = fPageForm != nullptr;
    fRename->setVisible(shown);
    fPageSettings->setVisible(shown);
    const int numbering = fCartwall->GetNumbering();
    for (QAction* action : fNumberingMenu->actions())
        action->setChecked(action->data().toInt() == numbering);
    const TCartwallOptions options = fCartwall->GetOptions();
    for (QAction* action : fOptionsMenu->actions())
        action->setChecked(options.Contains(static_cast<TCartwallOption>(action->data().toInt())));
}

void TCartwallForm::LoadFavoritesMenu()
{
    fFavoritesMenu->clear();
    const TCartwallFavorites& favorites = fFiles->Favorites();
    if (favorites.UsesDialog())
        return;
    const QStringList names = favorites.Names();
    for (int i = 0; i < names.size(); ++i) {
        const QString file = favorites.Files().at(i);
        fFavoritesMenu->addAction(
            MenuText(names.at(i)), this, [this, file] { fFiles->OpenPageShowingErrors(file); });
    }
}

void TCartwallForm::LoadDefaultPreset()
{
    fFiles->LoadDefaultPreset();
}

void TCartwallForm::OpenPage(const QString& iFileName)
{
    fFiles->OpenPage(iFileName);
}

bool TCartwallForm::ClosePage(int iIndex)
{
    return fFiles->ClosePage(iIndex);
}

bool TCartwallForm::SaveConfirmation()
{
    return fFiles->SaveConfirmation();
}

void TCartwallForm::NewPageClick()
{
    fFiles->NewPage();
}

void TCartwallForm::SetDesignMode(bool iValue)
{
    fDesignMode = iValue;
    fToolbar->SetActive(ctbDesignMode, iValue);
    if (fPageForm)
        fPageForm->SetDesignMode(iValue);
    UpdateToolbar();
}

int TCartwallForm::PagesHeight() const
{
    const int tabFont = fTabs->font().pointSize() > 0 ? fTabs->font().pointSize() : 8;
    return fCartwall->GetGridHeight() * 96 + 63 + tabFont;
}

void TCartwallForm::ResizeVertically()
{
    resize(width(), PagesHeight());
}

void TCartwallForm::FitToPages()
{
    // The page tabs' font comes with the skin, which a window not shown yet has not read.
    DoLoadSkin();
    ResizeVertically();
    ResizeHorizontally();
}

void TCartwallForm::ToolbarButtonClick(TCartwallToolbarButton iButton)
{
    switch (iButton) {
    case ctbFavorites:
        if (!fFiles->FavoritesClick()) {
            LoadFavoritesMenu();
            fToolbar->ShowPopupMenu(ctbFavorites, fFavoritesMenu);
        }
        break;
    case ctbNewPage:
        NewPageClick();
        break;
    case ctbClosePage:
        ClosePage(fTabs->currentIndex());
        break;
    case ctbDesignMode:
        SetDesignMode(!fDesignMode);
        break;
    case ctbColor:
        ChooseColor();
        break;
    case ctbOnAir:
        fPresenter->OnAirClick();
        break;
    case ctbPFL:
        fPresenter->PFLClick();
        break;
    case ctbNext:
        if (const Ref<ICartwallPageControl> page = fCartwall->GetActivePage())
            page->StartNext();
        break;
    case ctbMenu:
    case ctbOpenPage:
    case ctbSavePage:
    case ctbWaveform:
        break;
    }
}

Ref<ICartwallItem> TCartwallForm::SelectedCart() const
{
    if (!fPageForm)
        return nullptr;
    const TCartwallPagePresenter& page = fPageForm->Presenter();
    return page.Selected() >= 0 ? page.At(page.Selected()).Item : nullptr;
}

void TCartwallForm::ChooseColor()
{
    const Ref<IAudioCartwallItem> cart = Supports<IAudioCartwallItem>(SelectedCart());
    const Ref<IPlaylistItem> item = cart ? cart->GetPlaylistItem() : nullptr;
    if (!item)
        return;
    QColorDialog dialog(this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    QStringList custom;
    FillDefaultCustomColors(custom);
    SetColorDialogCustomColors(custom);
    if (item->GetColor() != clNone)
        dialog.setCurrentColor(ToQColor(item->GetColor()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QColor c = dialog.currentColor();
    item->SetColor(static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16)));
    UpdateToolbar();
}

void TCartwallForm::RenamePage()
{
    const Ref<ICartwallPageControl> page = fCartwall->GetActivePage();
    if (!page)
        return;
    bool ok = false;
    const QString caption = QInputDialog::getText(
        this, _("Rename Page"), _("Page title"), QLineEdit::Normal, page->GetCaption(), &ok);
    if (ok)
        page->SetCaption(caption);
}

void TCartwallForm::PageSettings()
{
    const Ref<ICartwallPageControl> page = fCartwall->GetActivePage();
    if (!page)
        return;
    TEditCartwallPageForm dialog(this, page, Instance());
    dialog.ShowModal();
}

void TCartwallForm::PagesChanged()
{
    UpdatePageForm();
}

void TCartwallForm::StateChanged()
{
    UpdateTabs();
    UpdateToolbar();
    UpdateCurrentItem();
}

void TCartwallForm::UpdateCurrentItem()
{
    Ref<ICartPlayerControl> player;
    const Ref<IAudioCartwallItem> current = fPresenter->CurrentItem(&player);
    const bool changed = current.get() != fCurrentItem.get();
    fCurrentItem = current;
    fCurrentPlayerControl = player;
    if (changed)
        fWaveform->SetItem(current ? current->GetPlaylistItem() : nullptr);
}

void TCartwallForm::CommandReceived(TCartwallWindowCommand iCommand, const QString& iFileName)
{
    switch (iCommand) {
    case cwcShow:
        show();
        break;
    case cwcHide:
        hide();
        break;
    case cwcShowHide:
        setVisible(isHidden());
        break;
    case cwcLoadPage:
        fFiles->OpenPageShowingErrors(iFileName);
        break;
    case cwcLoadPreset:
        fFiles->LoadPresetShowingErrors(iFileName);
        break;
    case cwcNone:
        break;
    }
}

void TCartwallForm::UpdatePageForm()
{
    const Ref<ICartwallPageControl> active = fCartwall->GetActivePage();
    const Ref<ICartwallPageControl> shown
        = fPageForm ? fPageForm->Presenter().Page() : Ref<ICartwallPageControl>();
    if (active.get() != shown.get()) {
        delete fPageForm;
        fPageForm = nullptr;
        if (active) {
            fPageForm = new TCartwallPageForm(fPageArea, fSkin, active, fCartwall, Instance());
            fPageArea->layout()->addWidget(fPageForm);
            fPageForm->SetDesignMode(fDesignMode);
            fPageForm->SetOnToggleDesignMode([this] { SetDesignMode(!fDesignMode); });
            fPageForm->SetOnSelectionChange([this] { UpdateToolbar(); });
            fPageForm->SetOnCartwallPageItemDropped([this](const Ref<IPlaylistItem>& iItem) {
                if (const Ref<ICartwallPagePlaylistItem> page
                    = Supports<ICartwallPagePlaylistItem>(iItem))
                    fFiles->OpenPageShowingErrors(page->GetFilename());
            });
            fPageForm->show();
        }
    }
    UpdateTabs();
    UpdateToolbar();
}

void TCartwallForm::UpdateTabs()
{
    const QStringList captions = fPresenter->TabCaptions();
    fDontUpdate = true;
    while (fTabs->count() > captions.size())
        fTabs->removeTab(fTabs->count() - 1);
    while (fTabs->count() < captions.size())
        fTabs->addTab(QString());
    for (int i = 0; i < captions.size(); ++i) {
        if (fTabs->tabText(i) != captions.at(i))
            fTabs->setTabText(i, captions.at(i));
        const bool playing = fPresenter->TabImage(i) == 1;
        if (fTabs->tabData(i).toInt() != (playing ? 2 : 1)) {
            fTabs->setTabIcon(i, TabIcon(playing));
            fTabs->setTabData(i, playing ? 2 : 1);
        }
    }
    fTabs->setCurrentIndex(fPresenter->ActiveTab());
    fDontUpdate = false;
}

void TCartwallForm::UpdateToolbar()
{
    if (!fToolbar)
        return;
    const TCartwallToolbarState s = fPresenter->ToolbarState(SelectedCart(), fDesignMode);
    fToolbar->SetActive(ctbOnAir, s.OnAirLit);
    fToolbar->SetActive(ctbPFL, s.PFLLit);
    fToolbar->GetButton(ctbOnAir)->SetFixedCaption(s.OnAirCaption);
    fToolbar->SetEnabled(ctbOnAir, s.ModeButtonsEnabled);
    fToolbar->SetEnabled(ctbPFL, s.ModeButtonsEnabled);
    fToolbar->SetEnabled(ctbClosePage, s.ClosePageEnabled);
    fToolbar->SetVisible(ctbColor, s.ColorVisible);
    fToolbar->SetEnabled(ctbColor, s.ColorEnabled);
    TALButtonSkin& colorSkin = fToolbar->GetSkin(ctbColor);
    colorSkin.StateConfig(bsInactive).Color = s.ColorFace == clNone
        ? TColorConfig::Skin(scButtonInactiveBackground)
        : TColorConfig::Fixed(s.ColorFace);
    colorSkin.StateConfig(bsActive).Color = s.ColorFace == clNone
        ? TColorConfig::Skin(scButtonActiveBackground)
        : TColorConfig::Fixed(s.ColorFace);
    fToolbar->GetButton(ctbColor)->update();
    fToolbar->SetEnabled(ctbNext, s.NextEnabled);
    fToolbar->UpdateButtonLayout();
}

void TCartwallForm::DoLoadSkin()
{
    fSkin.LoadDefaults();
    fToolbar->LoadDefaultSkin();
    // The mode buttons carry big captions; the others (NEXT too) a caption under their image
    // that fits the row's height.
    for (TCartwallToolbarButton button : { ctbOnAir, ctbPFL })
        for (int state = 0; state < kButtonStateCount; ++state)
            fToolbar->GetSkin(button).StateConfig(static_cast<TButtonState>(state)).FontSize = 16;
    TALButtonSkin& onAir = fToolbar->GetSkin(ctbOnAir);
    onAir.StateConfig(bsActive).Color = TColorConfig::Predefined(pcRed);
    onAir.StateConfig(bsDisabledActive).Color = TColorConfig::Predefined(pcRed);
    onAir.StateConfig(bsActive).FontColor = TColorConfig::Predefined(pcWhite);
    fToolbar->GetSkin(ctbPFL).StateConfig(bsActive).Color = TColorConfig::Predefined(pcYellow);
    fToolbarPanel->setVisible(true);
    Ref<IConfigValues> values;
    if (SkinManager()) {
        values = SkinManager()->GetSectionValues(QStringLiteral("Cartwall"));
        fSkin.LoadSkin(values);
        fToolbarPanel->setVisible(values->ReadOnOff(QStringLiteral("ToolbarVisible"), true));
        fToolbar->LoadSkin(SkinManager()->GetSectionValues(QStringLiteral("CartwallToolbar")));
    }
    LoadTabSkin(values);
    UpdateToolbar();
    if (fPageForm)
        fPageForm->UpdateControls();
}

void TCartwallForm::LoadTabSkin(const Ref<IConfigValues>& iValues)
{
    const bool dark = SkinManager() && SkinManager()->GetMode() == smDark;
    const Ref<IConfigValues> tab
        = iValues ? iValues->ReadValues(QStringLiteral("Tab")) : Ref<IConfigValues>();
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    if (tab) {
        font.setFamily(tab->ReadString(QStringLiteral("FontName"), font.family()));
        font.setPointSize(tab->ReadInteger(QStringLiteral("FontSize"), 8));
    }
    fTabs->setFont(font);
    std::map<QString, QString> colors;
    for (const TTabColor& c : kTabColors) {
        TColor value = dark ? c.Dark : c.Light;
        if (tab && SkinManager())
            value = SkinManager()->GetEffectiveColorFromString(
                tab->ReadString(QLatin1String(c.Key), QString()), value);
        colors[QLatin1String(c.Key)] = CssColor(value, palette().color(QPalette::Button));
    }
    const int height = tab ? tab->ReadInteger(QStringLiteral("Height"), 0) : 0;
    fTabRow->setStyleSheet(
        QStringLiteral("QWidget#stPages { background: %1; }").arg(colors["ColorBackground"]));
    fTabs->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: %1; color: %2; border: 1px solid %3;"
                       " border-bottom-color: %4; padding: 3px 10px; margin-right: 2px;%7 }"
                       "QTabBar::tab:selected { background: %5; color: %6; }"
                       "QTabBar::tab:hover:!selected { background: %8; color: %9; }")
            .arg(colors["ColorTabInActive"], colors["ColorTxtInActive"], colors["ColorBrdActive"],
                colors["ColorBrdBottom"], colors["ColorTabActive"], colors["ColorTxtActive"],
                height > 0 ? QStringLiteral(" height: %1px;").arg(height) : QString(),
                colors["ColorTabHot"], colors["ColorTxtHot"]));
}

void TCartwallForm::contextMenuEvent(QContextMenuEvent* iEvent)
{
    fPopup->popup(iEvent->globalPos());
    iEvent->accept();
}

void TCartwallForm::dragEnterEvent(QDragEnterEvent* iEvent)
{
    // Onto the window outside a page only while there are no pages.
    if (fCartwall->GetPages()->GetCount() == 0 && DraggedPlaylist(iEvent->mimeData()))
        iEvent->acceptProposedAction();
}

void TCartwallForm::dragMoveEvent(QDragMoveEvent* iEvent)
{
    if (fCartwall->GetPages()->GetCount() == 0 && DraggedPlaylist(iEvent->mimeData()))
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}

void TCartwallForm::dropEvent(QDropEvent* iEvent)
{
    const Ref<IPlaylist> playlist = DraggedPlaylist(iEvent->mimeData());
    if (!playlist)
        return;
    iEvent->acceptProposedAction();
    ItemsDropped(playlist);
}

void TCartwallForm::ItemsDropped(const Ref<IPlaylist>& iItems)
{
    const Ref<IFactory> factory = Instance()->GetFactory();
    const Ref<IPlaylist> rest = factory ? factory->CreatePlaylist() : nullptr;
    if (!rest)
        return;
    for (int i = 0; i < iItems->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = iItems->GetItem(i);
        if (const Ref<ICartwallPagePlaylistItem> page = Supports<ICartwallPagePlaylistItem>(item))
            fFiles->OpenPageShowingErrors(page->GetFilename());
        else
            rest->Add(Ref<IInterface>(item));
    }
    if (rest->GetCount() == 0)
        return;
    fCartwall->AddPage(true);
    UpdatePageForm();
    if (fPageForm)
        fPageForm->AudioItemsDroppedAt(TCellPoint { 0, 0 }, rest);
}
