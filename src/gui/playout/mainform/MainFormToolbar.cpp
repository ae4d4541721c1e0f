/*
 * Builds the main window's toolbar once, in the constructor, and afterwards only changes which
 * buttons show and how they look. Each button is a named widget wrapped in an action of the
 * toolbar, and those names tie the parts together: the picture table, the skin's "Show" keys and
 * the lookup in ApplyLook all go by them. BuildContentMenus fills the New, Open and Save menus
 * later, when the number of playlists is known, and passes each command to a callback. The Show
 * methods set visibility without asking the skin, so ApplySkin has to run after them for the
 * skin's keys to count.
 */
#include "gui/playout/mainform/MainFormToolbar.h"

#include "gui/playout/mainform/MainFormEditActions.h"
#include "gui/playout/mainform/MainFormMenus.h"

#include "gui/framework/FontConfig.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "gui/framework/CoreGUIModule.h"

#include <QAction>
#include <QColor>
#include <QMainWindow>
#include <QMenu>
#include <QPalette>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

// The picture of each toolbar button, from the icon collection.
constexpr std::pair<const char*, const char*> kToolbarImages[] = {
    { "tbNew", "icons8\\add-file" },
    { "tbOpen", "icons8\\opened-folder" },
    { "tbSave", "icons8\\save" },
    { "tbInsert", "icons8\\plus" },
    { "tbProperties", "icons8\\edit-property" },
    { "tbDelete", "icons8\\delete" },
    { "tbEvents", "icons8\\calendar" },
    { "tbActions", "icons8\\flash-on" },
    { "tbCartwall", "icons8\\musical-notes" },
    { "tbMixEditor", "icons8\\audio-wave" },
    { "tbVoiceTracking", "icons8\\microphone" },
    { "tbBrowser", "icons8\\folder" },
    { "tbDatabase", "icons8\\database" },
    { "tbTools", "icons8\\hammer" },
    { "tbAbout", "icons8\\menu" },
};

} // namespace

// The order of the calls is the order of the buttons on screen. Buttons that depend on something
// made later, such as the cartwall or a browser, are still created here in their place and hidden,
// so that showing them later doesn't disturb the order.
TMainFormToolbar::TMainFormToolbar(QMainWindow* iWindow, const Ref<IInstanceData>& iInstance,
    TMainFormEditActions& iEditActions, TMainFormMenus& iMenus, bool iHasEvents)
    : QObject(iWindow)
    , fWindow(iWindow)
    , fInstance(iInstance)
{
    QToolBar* toolbar = fToolbar = iWindow->addToolBar(_("Toolbar"));
    toolbar->setObjectName(QStringLiteral("tbMain"));
    toolbar->setMovable(false);
    fNewButton = AddMenuButton(QStringLiteral("tbNew"), _("New"), fNewMenu);
    AddMenuButton(QStringLiteral("tbOpen"), _("Open"), fOpenMenu);
    AddMenuButton(QStringLiteral("tbSave"), _("Save"), fSaveMenu);
    toolbar->addSeparator()->setObjectName(QStringLiteral("tbSeparator0"));
    auto* insert = new QToolButton(toolbar);
    insert->setObjectName(QStringLiteral("tbInsert"));
    insert->setText(_("Insert"));
    // setMenu takes no ownership: the menu has to live as long as the button.
    insert->setMenu(iEditActions.InsertMenu());
    insert->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(insert);
    // Visibility is set on the action that wraps the button, not on the button: a toolbar shows
    // and hides an added widget through that action, and the layout follows it.
    AddActionButton(QStringLiteral("tbProperties"), iEditActions.PropertiesAction())
        ->setVisible(fInstance->GetFeatures().Contains(mfProperties));
    AddActionButton(QStringLiteral("tbDelete"), iEditActions.DeleteAction());
    toolbar->addSeparator()->setObjectName(QStringLiteral("tbSeparator1"));
    fEventsAction = NewAction(QStringLiteral("acEvents"), _("Events"), false);
    QAction* eventsButton = AddActionButton(QStringLiteral("tbEvents"), fEventsAction);
    fMixEditorAction = NewAction(QStringLiteral("acMixEditor"), _("Mix Editor"), true);
    AddActionButton(QStringLiteral("tbMixEditor"), fMixEditorAction);
    // The edit action's visibility is copied once, at construction.
    AddActionButton(QStringLiteral("tbVoiceTracking"), iEditActions.VoiceTrackingAction())
        ->setVisible(iEditActions.VoiceTrackingAction()->isVisible());
    eventsButton->setVisible(iHasEvents);
    auto* actionsButton = new QToolButton(toolbar);
    actionsButton->setObjectName(QStringLiteral("tbActions"));
    actionsButton->setText(_("Actions"));
    actionsButton->setMenu(iMenus.ActionsMenu());
    actionsButton->setPopupMode(QToolButton::InstantPopup);
    // HasActions is asked here once, and again below for the separator, so the menus have to know
    // their actions before the toolbar is made.
    toolbar->addWidget(actionsButton)->setVisible(iMenus.HasActions());
    fCartwallAction = NewAction(QStringLiteral("acCartWall"), _("Cartwall"), true);
    // Shown once there is a cartwall window.
    fCartwallButtonAction = AddActionButton(QStringLiteral("tbCartwall"), fCartwallAction);
    fCartwallButtonAction->setVisible(false);
    fBrowserButton = new QToolButton(toolbar);
    fBrowserButton->setObjectName(QStringLiteral("tbBrowser"));
    fBrowserButton->setText(_("Browser"));
    fBrowserButton->setCheckable(true);
    // Shown once a browser host with a toolbar button is there.
    fBrowserButtonAction = toolbar->addWidget(fBrowserButton);
    fBrowserButtonAction->setVisible(false);
    fDatabaseButton = new QToolButton(toolbar);
    fDatabaseButton->setObjectName(QStringLiteral("tbDatabase"));
    fDatabaseButton->setText(_("Database"));
    // Shown while databases are offered.
    fDatabaseButtonAction = toolbar->addWidget(fDatabaseButton);
    fDatabaseButtonAction->setVisible(false);
    fToolsSeparators[0] = toolbar->addSeparator();
    fToolsSeparators[0]->setObjectName(QStringLiteral("tbSeparator2"));
    // Shown again when a cartwall button comes.
    fToolsSeparators[0]->setVisible(iHasEvents || iMenus.HasActions());
    fToolsAction = NewAction(QStringLiteral("acTools"), _("Tools"), false);
    fToolsButtonAction = AddActionButton(QStringLiteral("tbTools"), fToolsAction);
    fToolsSeparators[1] = toolbar->addSeparator();
    fToolsSeparators[1]->setObjectName(QStringLiteral("tbSeparator3"));
    AddMenuButton(QStringLiteral("tbAbout"), _("Menu"), fAboutMenu);
}

// Makes a button whose click opens its menu at once. The new menu is handed out through oMenu,
// still empty, and belongs to the button, so the stored pointer is good as long as the button
// lives.
QToolButton* TMainFormToolbar::AddMenuButton(
    const QString& iName, const QString& iCaption, QMenu*& oMenu)
{
    auto* button = new QToolButton(fToolbar);
    button->setObjectName(iName);
    button->setText(iCaption);
    oMenu = new QMenu(button);
    button->setMenu(oMenu);
    button->setPopupMode(QToolButton::InstantPopup);
    fToolbar->addWidget(button);
    return button;
}

// Returns the toolbar's wrapping action, not iAction. Callers need it to show or hide this button,
// while iAction carries the text, the picture and the trigger and may be used elsewhere too.
QAction* TMainFormToolbar::AddActionButton(const QString& iName, QAction* iAction)
{
    auto* button = new QToolButton(fToolbar);
    button->setObjectName(iName);
    button->setDefaultAction(iAction);
    return fToolbar->addWidget(button);
}

QAction* TMainFormToolbar::NewAction(const QString& iName, const QString& iCaption, bool iCheckable)
{
    // The window's own actions: the window finds them by name.
    auto* action = new QAction(iCaption, fWindow);
    action->setObjectName(iName);
    action->setCheckable(iCheckable);
    return action;
}

// Only appends to the menus, so a second call would add the commands again. With no playlists the
// New button is hidden and the Open and Save menus stay empty. iRun gets the playlist counted from
// 0, while the captions count from 1.
void TMainFormToolbar::BuildContentMenus(
    int iPlaylists, const std::function<void(int, TPlaylistContentCommand)>& iRun)
{
    const bool one = iPlaylists == 1;
    fNewButton->setVisible(iPlaylists > 0);
    // The click now runs the command itself. The detached New menu stays alive as the button's
    // child, but gets no entries.
    if (one) {
        // One playlist: New is a plain button.
        fNewButton->setMenu(nullptr);
        fNewButton->setPopupMode(QToolButton::DelayedPopup);
        connect(fNewButton, &QToolButton::clicked, this, [iRun] { iRun(0, pccNew); });
    }
    for (int i = 0; i < iPlaylists; ++i) {
        // With two playlists, the second pass has i = 1: its captions say "Playlist 2" and its
        // commands call iRun with 1.
        const QString n = QString::number(i + 1);
        // This helper may hold iRun by reference, as it is used only within the same pass of the
        // loop. The connected slot runs long after this method has returned and so keeps its own
        // copy.
        auto command = [this, i, &iRun](QMenu* iMenu, const QString& iCaption,
                           TPlaylistContentCommand iCommand) {
            connect(iMenu->addAction(iCaption), &QAction::triggered, this,
                [iRun, i, iCommand] { iRun(i, iCommand); });
        };
        if (!one)
            command(fNewMenu, _("Clear Playlist %1...").arg(n), pccNew);
        command(fOpenMenu, one ? _("Open Playlist...") : _("Open Playlist %1...").arg(n), pccOpen);
        command(fOpenMenu,
            one ? _("Open Default Playlist") : _("Open Default Playlist %1...").arg(n),
            pccOpenDefault);
        // Closes the group of this playlist; a menu by default doesn't draw a separator left at
        // its end.
        fOpenMenu->addSeparator();
        command(fSaveMenu, one ? _("Save Playlist") : _("Save Playlist %1").arg(n), pccSave);
        command(fSaveMenu, one ? _("Save Playlist as...") : _("Save Playlist %1 as...").arg(n),
            pccSaveAs);
        command(fSaveMenu, one ? _("Save Default Playlist") : _("Save Default Playlist %1").arg(n),
            pccSaveDefault);
        fSaveMenu->addSeparator();
    }
}

void TMainFormToolbar::ShowCartwallButton()
{
    // The setting is on unless the configuration turns it off. The separator below appears in
    // either case.
    fCartwallButtonAction->setVisible(fInstance->GetConfig()->ReadOnOff(QStringLiteral("gui"),
        QStringLiteral("Cartwall"), QStringLiteral("AlwaysShowButton"), true));
    fToolsSeparators[0]->setVisible(true);
}

void TMainFormToolbar::ShowBrowserButton(bool iShown)
{
    fBrowserButtonAction->setVisible(iShown);
}

void TMainFormToolbar::ShowDatabaseButton(bool iShown)
{
    fDatabaseButtonAction->setVisible(iShown);
}

void TMainFormToolbar::ShowToolsButton(bool iShown)
{
    fToolsButtonAction->setVisible(iShown);
    fToolsSeparators[1]->setVisible(iShown);
}

// Works in two passes: the first gives each button its picture, size and style, the second evens
// out the widths. They can't be merged, because a button's size hint is right only once its font,
// picture and caption style are in place.
void TMainFormToolbar::ApplyLook(const Ref<IConfigValues>& iSkin, bool iSmallIcons)
{
    // "Use small icons": 16 pixels instead of 22. The skin's List puts the captions beside
    // the pictures, not under them; Captions off leaves the pictures alone; without
    // AutoSize every button is as wide as the widest.
    const int size = iSmallIcons ? 16 : 22;
    const bool list = iSkin->ReadOnOff(QStringLiteral("List"), false);
    const bool captions = iSkin->ReadOnOff(QStringLiteral("Captions"), true);
    const bool autoSize = iSkin->ReadOnOff(QStringLiteral("AutoSize"), false);
    // Captions is tested first, so with Captions off the List key has no effect.
    const Qt::ToolButtonStyle style = !captions ? Qt::ToolButtonIconOnly
        : list                                  ? Qt::ToolButtonTextBesideIcon
                                                : Qt::ToolButtonTextUnderIcon;
    fToolbar->setIconSize(QSize(size, size));
    fToolbar->setToolButtonStyle(style);
    // The font keys without a prefix ("FontName", "FontSize", "FontStyle"); an absent key
    // keeps the window's.
    const QFont windowFont = fWindow->font();
    TFontConfig skinFont;
    skinFont.Name = windowFont.family();
    skinFont.Size = windowFont.pointSize();
    skinFont.Style = static_cast<TFontStyles>(
        (windowFont.bold() ? fsBold : 0) | (windowFont.italic() ? fsItalic : 0));
    skinFont.Load(iSkin, QString());
    QFont font = skinFont.ToFont();
    // "FontColor" colours the captions; without it they keep the mode's text colour, so a
    // switch between light and dark mode keeps them readable.
    QPalette palette; // sets no role: all follow the window's
    const Ref<ISkinManager> skins = GetSkinManager(fInstance);
    if (skins && !iSkin->ReadString(QStringLiteral("FontColor"), QString()).isEmpty()) {
        QColor color;
        skins->AssignFont(font, color, skinFont);
        palette.setColor(QPalette::ButtonText, color);
        palette.setColor(QPalette::WindowText, color);
    }
    // Set in every case: without a "FontColor" the empty palette takes back the colour an earlier
    // skin gave.
    fToolbar->setPalette(palette);
    fToolbar->setFont(font);
    TSVGCache& icons = TSVGCache::Program();
    std::vector<QToolButton*> buttons;
    for (const auto& [name, image] : kToolbarImages) {
        // A button is found by the name the constructor gave it. A name that differs from the
        // table's is passed over without a message, and that button gets neither a picture nor the
        // common width, so a rename has to be made in both places.
        auto* button = fToolbar->findChild<QToolButton*>(QLatin1String(name));
        if (!button)
            continue;
        // A button of an action shows the action's picture (and takes it again on each
        // change of the action).
        if (QAction* action = button->defaultAction())
            action->setIcon(icons.GetIcon(QLatin1String(image)));
        else
            button->setIcon(icons.GetIcon(QLatin1String(image)));
        // The buttons were added as widgets, so size and style are set on each one and not left to
        // the toolbar.
        button->setIconSize(QSize(size, size));
        button->setToolButtonStyle(style);
        // Drops the width set by an earlier call, which would otherwise remain after a change to
        // AutoSize.
        button->setMinimumWidth(0);
        buttons.push_back(button);
    }
    if (autoSize)
        return;
    int widest = 0;
    // Hidden buttons count too, so the common width already fits a button that is shown later.
    // With hints of 40, 58 and 47 pixels, all three get a minimum width of 58.
    for (QToolButton* button : buttons)
        widest = std::max(widest, button->sizeHint().width());
    for (QToolButton* button : buttons)
        button->setMinimumWidth(widest);
}

// Without a skin manager or a "Toolbar" section nothing changes, not even the toolbar's
// visibility. Otherwise the look comes first, then the skin's say on each button, then the toolbar
// as a whole.
void TMainFormToolbar::ApplySkin(bool iSmallIcons)
{
    const Ref<ISkinManager> skins = GetSkinManager(fInstance);
    const Ref<IConfigValues> skin
        = skins ? skins->GetSectionValues(QStringLiteral("Toolbar")) : Ref<IConfigValues>();
    if (!skin)
        return;
    ApplyLook(skin, iSmallIcons);
    // A button stays only where the window shows it and the skin's "Show" key is on; the
    // About button follows its key alone.
    for (QAction* action : fToolbar->actions()) {
        // For a button the name is on the widget, as the wrapping action was never given one.
        const QWidget* widget = fToolbar->widgetForAction(action);
        const QString name = widget ? widget->objectName() : action->objectName();
        if (!name.startsWith(QLatin1String("tb")))
            continue;
        // The "tb" is cut off to form the key: "tbNew" reads "ShowNew", "tbVoiceTracking" reads
        // "ShowVoiceTracking". An absent key counts as on.
        const bool on = skin->ReadOnOff(QStringLiteral("Show") + name.mid(2), true);
        // For the other buttons the key can only hide. Showing them from here would override the
        // window's choice, for example bring up the Browser button while there is no browser host
        // for it.
        if (name == QLatin1String("tbAbout"))
            action->setVisible(on);
        else if (!on)
            action->setVisible(false);
    }
    fToolbar->setVisible(skin->ReadOnOff(QStringLiteral("Visible"), true));
}
