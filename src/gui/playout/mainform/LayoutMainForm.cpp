/*
 * Places the main form's windows freely on one canvas widget, following the layout configuration.
 * The constructor makes the canvas and, if asked, the designer, then has the base class create the
 * windows, whose Place hooks put them on the canvas. The first show registers them by name:
 * RegisterControl reads position and stacking order and fills the name table that run-time layout
 * commands look up. Restacking waits for AfterFirstShow, when registration is complete. Canvas and
 * designer must exist before CreateWindows, because the progress panel is registered during that
 * call.
 */
#include "gui/playout/mainform/LayoutMainForm.h"

#include "gui/playout/mainform/MainFormBrowser.h"
#include "gui/playout/mainform/MainFormScreenObjects.h"
#include "gui/playout/mainform/MainFormToolbar.h"

#include "gui/playout/mainform/DetachedScreenObjectContainerForm.h"
#include "gui/playout/mainform/LayoutCommand.h"
#include "gui/playout/mainform/LayoutDesignerForm.h"

#include "gui/framework/BaseToolWindowForm.h"
#include "gui/framework/BrowserHostIntf.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ScreenObjectLayout.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "gui/framework/CoreGUIModule.h"

#include <QCloseEvent>
#include <QImageReader>
#include <QLabel>
#include <QToolBar>

namespace {

const QString kLayoutCategory = QStringLiteral("layout");

} // namespace

TLayoutMainForm::TLayoutMainForm(const Ref<IInstanceData>& iInstance,
    const Ref<IPlayoutEngine>& iEngine, TMainFormPanels iPanels, bool iShowLayoutDesigner)
    : TMainForm(iInstance, iEngine, std::move(iPanels))
{
    fCanvas = new QWidget(this);
    fCanvas->setObjectName(QStringLiteral("pnlLayout"));
    setCentralWidget(fCanvas);
    // The toolbar is one of the placed windows.
    if (QToolBar* toolbar = Toolbar().Toolbar()) {
        // Removing the toolbar takes it out of the main window's own toolbar layout and hides it,
        // and so does reparenting, hence the show() below.
        removeToolBar(toolbar);
        toolbar->setParent(fCanvas);
        toolbar->show();
    }
    if (iShowLayoutDesigner) {
        // It exists before the windows are registered.
        fDesigner = new TLayoutDesignerForm(this, iInstance, fCanvas);
        fDesigner->show();
    }
    // Called here and not in the base constructor, where the virtual Place calls would not reach
    // this class.
    CreateWindows();
    LoadBackground();
}

TLayoutMainForm::~TLayoutMainForm()
{
    // The handles go before the windows they sit beside.
    delete fDesigner;
    fDesigner = nullptr;
    // Run here, while this class's members are still alive; the call in the base destructor then
    // finds the work done and returns.
    Shutdown();
}

void TLayoutMainForm::LoadBackground()
{
    const QString file = GetSkinManager(Instance())
                             ->GetSectionValues(QStringLiteral("MainWindow"))
                             ->ReadString(QStringLiteral("Background"), QString());
    // fBackground stays null when no picture is set or it cannot be read; the resize and
    // first-show code test for that.
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        ShowErrorBox(this, _("Error loading skin: %1").arg(reader.errorString()));
        return;
    }
    fBackground = new QLabel(fCanvas);
    fBackground->setObjectName(QStringLiteral("imgBackground"));
    fBackground->setPixmap(QPixmap::fromImage(image));
    fBackground->setScaledContents(true);
    fBackground->setGeometry(fCanvas->rect());
    // The windows are on the canvas already, so the label, added after them, has to go beneath.
    fBackground->lower();
    fBackground->show();
}

void TLayoutMainForm::PlacePlaybackForm(int, QWidget* iWindow)
{
    // Reparenting hides a widget, so CreatePlaylistWindows calls show() after this hook returns.
    // The geometry follows at registration.
    iWindow->setParent(fCanvas);
}

void TLayoutMainForm::PlacePlayerForm(int, int, QWidget* iPanel)
{
    iPanel->setParent(fCanvas);
}

void TLayoutMainForm::PlaceCartwallForm(QWidget* iCartwall)
{
    iCartwall->setParent(fCanvas);
}

void TLayoutMainForm::PlaceProgressPanel(QWidget* iPanel)
{
    iPanel->setParent(fCanvas);
    // Registered at creation, ahead of the windows in BeforeFirstShow, so it takes cascade slot 0.
    RegisterControl(QStringLiteral("ProgressBar"), {}, true, iPanel);
}

void TLayoutMainForm::PlaceBrowserForm(QWidget* iHost, const IBrowserHostWindow& iBrowser)
{
    if (!iBrowser.HasOwnWindow())
        iHost->setParent(fCanvas);
    Browser().SetShowHideControl(iHost);
}

void TLayoutMainForm::PlaceScreenObject(QWidget* iWindow, TToolWindowPosition, int)
{
    iWindow->setParent(fCanvas);
    iWindow->show();
}

void TLayoutMainForm::BeforeFirstShow()
{
    // The order of registration counts for windows without stored values: the number registered so
    // far gives both the cascade offset and the default stacking order.
    if (IBrowserHostWindow* host = Browser().Host(); host && !host->HasOwnWindow())
        RegisterControl(QStringLiteral("Browser"), {}, true, Browser().Window());
    if (QToolBar* toolbar = Toolbar().Toolbar())
        RegisterControl(QStringLiteral("Toolbar"), {}, true, toolbar);
    for (const auto& [index, window] : ScreenObjects().Enabled()) {
        // Those in the tools window keep its places.
        if (window->parentWidget() != fCanvas)
            continue;
        const QString id = window->ToolWindowClass().ID;
        // Finds the first free number for this class: two canvas windows of one class get its ID
        // followed by 0 and by 1.
        int n = 0;
        while (fControls.contains(id + QString::number(n)))
            ++n;
        RegisterControl(
            id + QString::number(n), { QStringLiteral("ScreenObject%1").arg(index) }, true, window);
    }
    for (int i = 0; i < PlaylistCount(); ++i) {
        QWidget* playlist = PlaylistWindow(i);
        playlist->show();
        RegisterControl(QStringLiteral("Playlist%1").arg(i), {}, true, playlist);
        for (int j = 0; j < PlayerCount(i); ++j) {
            QWidget* player = PlayerPanel(i, j);
            player->show();
            RegisterControl(QStringLiteral("Player%1_%2").arg(i).arg(j), {}, true, player);
        }
    }
    // A cartwall in a window of its own is not a child of the canvas and is left out of the
    // layout.
    if (QWidget* cartwall = CartwallWindow(); cartwall && cartwall->parentWidget() == fCanvas) {
        cartwall->setVisible(Instance()->GetConfig()->ReadOnOff(QStringLiteral("preferences"),
            QStringLiteral("Cartwall"), QStringLiteral("Visible"), true));
        RegisterControl(QStringLiteral("Cartwall"), {}, true, cartwall);
    }
}

void TLayoutMainForm::AfterFirstShow()
{
    // The designer restacks its handles along with the windows, so it takes over when present.
    if (fDesigner)
        fDesigner->ZOrderChanged();
    else
        ApplyZOrder(fZOrders);
    if (fBackground) {
        // FirstShow may have moved or maximized the form since the picture was sized, and
        // restacking raises windows, so size and bottom place are set again.
        fBackground->setGeometry(fCanvas->rect());
        fBackground->lower();
    }
}

void TLayoutMainForm::RegisterControl(
    const QString& iName, const QStringList& iFallbacks, bool iAddToDesigner, QWidget* iControl)
{
    const Ref<IConfiguration> config = Instance()->GetConfig();
    QWidget* control = iControl;
    // The flag is read from the window's own section; the fallback sections are not asked.
    const bool detached = iControl->parentWidget() == fCanvas
        && config->ReadOnOff(kLayoutCategory, iName, QStringLiteral("Detached"), false);
    if (detached) {
        auto* container = new TDetachedScreenObjectContainerForm(this, Instance());
        container->Hold(iControl);
        container->show();
        fDetached.append(container);
        // From here on the container stands for the window: it receives the geometry, the name and
        // the stacking order.
        control = container;
    }
    // A cascade until the layout says otherwise.
    const int step = 20 * fControlCount;
    // With two windows registered before, this one starts at 40, 40, sized 200 by 100, with order
    // 2. A section holding just Left=300 moves it to 300, 40 and leaves the rest.
    control->setGeometry(step, step, 200, 100);
    int zOrder = fControlCount;
    // Fallbacks are loaded first and the window's own section last, so own values win key by key.
    for (const QString& fallback : iFallbacks)
        if (config->SectionExists(kLayoutCategory, fallback))
            LoadControlLayout(fallback, control, zOrder);
    LoadControlLayout(iName, control, zOrder);
    ++fControlCount;
    fControls.insert(iName, control);
    fNames.append(iName);
    if (fDesigner && iAddToDesigner)
        fDesigner->AddControl(iName, control, detached, zOrder);
    fZOrders.append({ control, zOrder });
}

void TLayoutMainForm::LoadControlLayout(const QString& iSection, QWidget* iControl, int& ioZOrder)
{
    const Ref<IConfiguration> config = Instance()->GetConfig();
    const QRect r = iControl->geometry();
    const auto read = [&](const char* iKey, int iDefault) {
        return config->ReadInteger(kLayoutCategory, iSection, QString::fromLatin1(iKey), iDefault);
    };
    iControl->setGeometry(read("Left", r.x()), read("Top", r.y()), read("Width", r.width()),
        read("Height", r.height()));
    ioZOrder = read("ZOrder", ioZOrder);
}

void TLayoutMainForm::ExecuteOwnCommand(const QString& iCommand)
{
    const std::optional<TLayoutCommand> command = ParseLayoutCommand(
        iCommand, [this](const QString& iName) { return fControls.contains(iName); });
    // Text that does not parse as a layout command is dropped without a message.
    if (command)
        ApplyLayoutCommand(*command, fControls.value(command->Name));
}

void TLayoutMainForm::resizeEvent(QResizeEvent* iEvent)
{
    TMainForm::resizeEvent(iEvent);
    if (fBackground)
        fBackground->setGeometry(fCanvas->rect());
}

void TLayoutMainForm::closeEvent(QCloseEvent* iEvent)
{
    TMainForm::closeEvent(iEvent);
    // The base handler has asked CanClose by now; an ignored event means the form stays, and its
    // companion windows with it.
    if (!iEvent->isAccepted())
        return;
    if (fDesigner)
        fDesigner->hide();
    for (QWidget* window : fDetached)
        window->hide();
}

bool TLayoutMainForm::CanClose()
{
    if (!TMainForm::CanClose())
        return false;
    // Asked after the base class agrees, so a refusal there spares the user the layout question. A
    // hidden designer is not asked.
    return !fDesigner || !fDesigner->isVisible() || fDesigner->SaveConfirmation();
}
