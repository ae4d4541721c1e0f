/*
 * Makes windows with screen objects, and the objects' configuration dialogs, from configuration
 * lines written as "Name=Value". A host window creates each object through its class, configures
 * and activates it, files it under a name, and then places all of them from a layout that refers
 * to those names. For the dialogs, a tool window is configured first, handed to its dialog and
 * then made the dialog's child. Objects that tell the time get a stopped clock, so their pictures
 * do not depend on when the program runs.
 */
#include "ToolWindowShots.h"

#include "ActionEditorShots.h"

#include "playout/PlaybackControlTestSupport.h"

#include "gui/toolwindows/ALButtonToolWindowConfigForm.h"
#include "gui/toolwindows/ALButtonToolWindowForm.h"
#include "gui/toolwindows/BaseStatusToolWindowConfigForm.h"
#include "gui/toolwindows/BaseTimeToolWindowConfigForm.h"
#include "gui/toolwindows/BaseTimeToolWindowForm.h"
#include "gui/toolwindows/ButtonToolWindowConfigForm.h"
#include "gui/toolwindows/ButtonToolWindowForm.h"
#include "gui/toolwindows/CommentViewerToolWindowConfigForm.h"
#include "gui/toolwindows/CommentViewerToolWindowForm.h"
#include "gui/toolwindows/FixedTimeCountdownToolWindowForm.h"
#include "gui/toolwindows/HourCountdownToolWindowForm.h"
#include "gui/toolwindows/ImageToolWindowConfigForm.h"
#include "gui/toolwindows/ImageToolWindowForm.h"
#include "gui/widgets/LEDClock.h"
#include "gui/toolwindows/LEDClockToolWindowConfigForm.h"
#include "gui/toolwindows/LEDClockToolWindowForm.h"
#include "gui/toolwindows/OnAirStatusToolWindowForm.h"
#include "gui/toolwindows/PFLToolWindowForm.h"
#include "gui/toolwindows/PlayerCountdownToolWindowConfigForm.h"
#include "gui/toolwindows/PlayerCountdownToolWindowForm.h"
#include "gui/toolwindows/StaticTextToolWindowConfigForm.h"
#include "gui/toolwindows/StaticTextToolWindowForm.h"
#include "gui/toolwindows/StatusDisplayToolWindowForm.h"
#include "gui/toolwindows/TalkTimerToolWindowForm.h"
#include "gui/toolwindows/TimeToolWindowForm.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/EditActionListForm.h"
#include "gui/framework/ScreenObjectLayout.h"
#include "gui/framework/ToolWindowAdapter.h"
#include "gui/framework/ToolWindowIntf.h"

#include "app/actions/ActionsIntf.h"

#include "core/ConfigIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/FactoryIntf.h"

#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The moment the stopped clocks show. The countdown playlist's times are chosen around it: its
// hard-timed item at 10:55 is 7 minutes 35 seconds away. Move them together.
const TDateTime kNow = EncodeDateTime(2026, 12, 19, 10, 47, 25);

// The time stands still; the talk timer's millisecond count moves when the shot says.
TScreenClock StoppedClock(const std::int64_t* iTicks = nullptr)
{
    // The first function gives the time of day, the second the millisecond count. The count is
    // read through the pointer at each call, so a later change of the variable is seen by clocks
    // already handed out; the variable must therefore outlive their use. Without a pointer the
    // count stays 0.
    return { [] { return kNow; }, [iTicks] { return iTicks ? *iTicks : std::int64_t(0); } };
}

// Turns the lines into the values object that SetConfig takes, adding them in the order given.
Ref<IConfigValues> ToolValues(const QStringList& iLines)
{
    Ref<IConfigValues> values = CreateConfigValues();
    for (const QString& line : iLines)
        values->Add(line);
    return values;
}

// A host of screen objects made from their classes and configurations.
class TToolWindowHost : public TBaseInstanceForm {
public:
    TToolWindowHost(const Ref<IInstanceData>& iInstance, const QString& iTitle)
        : TBaseInstanceForm(nullptr, iInstance)
    {
        setWindowTitle(iTitle);
    }
    // Releases the objects first, while the host and its table of names are still whole, rather
    // than leaving it to the destruction of the members.
    ~TToolWindowHost() override { fObjects.clear(); }

    // Creates the object the way a screen would, through the adapter of its class, and returns its
    // form for further calls. The name is the key that the layout uses, so it must be unique
    // within the host: a second object with the same name would replace the first in the table.
    // The returned pointer is not owned by the caller.
    template <class T> T* Add(const QString& iName, const QStringList& iConfig)
    {
        Ref<IToolWindow> object = Supports<IToolWindow>(
            CreateToolWindowAdapter(T::Class())->CreateInstance(Instance()));
        Supports<IConfigObject>(object)->SetConfig(ToolValues(iConfig));
        // The cast is unchecked: it relies on T::Class() describing the class whose form is a T.
        auto* form = static_cast<T*>(object->GetForm());
        // Activated only after the configuration is set, so the object starts with its "Enabled"
        // and other values in place.
        form->SetActive(true);
        fControls.insert(iName, form);
        // This reference keeps the object alive after Add returns; the table above holds only a
        // plain pointer to its form.
        fObjects.append(object);
        return form;
    }
    // Call it after the last Add, as it places the forms known by then. The names in iXml must
    // match those given to Add; the order of the elements is independent of the order of the Add
    // calls.
    void Layout(const QString& iXml, int iWidth, int iHeight)
    {
        LayoutScreenObjects(this, fControls, ParseLayoutElements(iXml));
        resize(iWidth, iHeight);
    }

private:
    QHash<QString, QWidget*> fControls;
    QList<Ref<IToolWindow>> fObjects;
};

// The countdowns' host, with a playlist of its own whose hard-timed item is due at 10:55.
class TCountdownsHost : public TToolWindowHost {
public:
    // Does all its work here: it makes the playlist, gives the four time objects an engine view
    // and a clock, lets the talk timer run for a pretended while and lays everything out. The
    // playlist comes from a separate playback test instance, while the windows belong to
    // iInstance.
    explicit TCountdownsHost(const Ref<IInstanceData>& iInstance)
        : TToolWindowHost(iInstance, QStringLiteral("Countdowns"))
    {
        const Ref<IFactory> factory = fPlaylistInstance.fFactory.Get();
        fPlaylist = factory->CreatePlaylist();
        Ref<IPlaylistItem> before = factory->CreateDummyPlaylistItem();
        before->SetTitle(QStringLiteral("Morning Show"));
        // 53 minutes from the base time of 10:00 ends at 10:53, two minutes before the news is
        // due, so kNow falls within this item.
        before->SetDuration(53 * 60);
        Ref<IPlaylistItem> news = factory->CreateDummyPlaylistItem();
        news->SetTitle(QStringLiteral("News at Eleven"));
        news->SetDuration(300);
        news->SetTiming(timHard);
        news->SetFixTime(EncodeDateTime(2026, 12, 19, 10, 55));
        fPlaylist->Add(before);
        fPlaylist->Add(news);
        fPlaylist->SetBaseTime(EncodeDateTime(2026, 12, 19, 10, 0));
        fPlaylist->Invalidate();

        // The least an engine must answer for the countdowns: it is present, has no active players
        // and no event list, and owns the one playlist. The playlist function reads fPlaylist
        // through this host at each call, so it must not be used after the host is gone.
        TEngineView engine;
        engine.Present = [] { return true; };
        engine.ActivePlayers = [] { return std::vector<Ref<IPlayerControl>>(); };
        engine.Playlists = [this] { return std::vector<Ref<IPlaylist>> { fPlaylist }; };
        engine.EventList = [] { return Ref<IEventList>(); };

        auto* clock = Add<TTimeToolWindowForm>(QStringLiteral("Clock"),
            { "Enabled=on", "BorderWidth=2", "BorderColor=#2060C0", "TimeFormat=hh:nn:ss" });
        auto* talk = Add<TTalkTimerToolWindowForm>(QStringLiteral("Talk"),
            { "Enabled=on", "BorderWidth=2", "BorderColor=#808080", "TextFormat=Mic %s" });
        auto* hour = Add<THourCountdownToolWindowForm>(
            QStringLiteral("Hour"), { "Enabled=on", "BorderWidth=2", "BorderColor=#20A040" });
        // The only one of the four with "AutoHide" on, so it depends on the playlist's hard-timed
        // item to have something to count down to.
        auto* fixed = Add<TFixedTimeCountdownToolWindowForm>(QStringLiteral("Fixed"),
            { "Enabled=on", "BorderWidth=2", "BorderColor=#C08020", "AutoHide=on",
                "TextFormat=News in %s" });
        // The four pointers have different types, so the list names their common base class. The
        // clocks share fTicks, and setting it once moves the count for all of them.
        for (TBaseTimeToolWindowForm* form :
            std::initializer_list<TBaseTimeToolWindowForm*> { clock, talk, hour, fixed }) {
            form->SetEngine(engine);
            form->SetClock(StoppedClock(&fTicks));
        }
        // The order matters: the clock is already set, so the start is taken at count 0. The count
        // then jumps to 75000 ms, which makes 1 minute 15 seconds of talk, and the timer's handler
        // is called by hand because no real time passes in which the timer could fire.
        talk->DoExecuteCommand(QStringLiteral("START"));
        fTicks = 75000;
        talk->timUpdateTimer();
        // Four rows of 56 with a margin of 2 on both sides need 4 * 60 = 240, the height of the
        // window. A further row needs a greater height.
        Layout(QStringLiteral(
                   "<Layout><Object Name=\"Clock\" Align=\"Top\" Height=\"56\" Margin=\"2\"/>"
                   "<Object Name=\"Talk\" Align=\"Top\" Height=\"56\" Margin=\"2\"/>"
                   "<Object Name=\"Hour\" Align=\"Top\" Height=\"56\" Margin=\"2\"/>"
                   "<Object Name=\"Fixed\" Align=\"Top\" Height=\"56\" Margin=\"2\"/>"
                   "</Layout>"),
            300, 240);
    }

private:
    // Declared before fPlaylist, so the playlist's reference is released before the instance that
    // made it goes.
    playbacktest::TPlaybackTestInstance fPlaylistInstance;
    Ref<IPlaylist> fPlaylist;
    // The millisecond count behind the clocks, which hold its address: it has to stay a member and
    // cannot become a local of the constructor.
    std::int64_t fTicks = 0;
};

} // namespace

QWidget* MakeLEDClockShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TToolWindowHost(iInstance, QStringLiteral("LED Clock"));
    auto* led = host->Add<TLEDClockToolWindowForm>(
        QStringLiteral("LEDClock"), { "Enabled=on", "BorderWidth=2", "BorderColor=#404040" });
    // The clock is set on the LED widget inside the form, not on the form as with the countdowns.
    led->LEDClock()->SetClock(StoppedClock());
    host->Layout(
        QStringLiteral("<Layout><Object Name=\"LEDClock\" Align=\"Client\"/></Layout>"), 300, 200);
    return host;
}

QWidget* MakeCountdownsShot(const Ref<IInstanceData>& iInstance)
{
    return new TCountdownsHost(iInstance);
}

// Shows lamps in different states: the phone lamp is sent OFF, while the other two stay as their
// configuration leaves them.
QWidget* MakeStatusLampsShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TToolWindowHost(iInstance, QStringLiteral("Status lamps"));
    host->Add<TOnAirStatusToolWindowForm>(
        QStringLiteral("OnAir"), { "Enabled=on", "BorderWidth=3", "BorderColor=#202020" });
    // Both captions are the same, so only the colours tell this lamp's on state from its off
    // state.
    auto* phone = host->Add<TStatusDisplayToolWindowForm>(QStringLiteral("Phone"),
        { "Enabled=on", "BorderWidth=3", "BorderColor=#202020", "RemoteID=LAMP2", "OnCaption=PHONE",
            "OnBackgroundColor=Green", "OnFontColor=White", "OffCaption=PHONE" });
    phone->DoExecuteCommand(QStringLiteral("OFF"));
    host->Add<TStatusDisplayToolWindowForm>(QStringLiteral("Mic"),
        { "Enabled=on", "BorderWidth=3", "BorderColor=#202020", "RemoteID=LAMP1",
            "OnCaption=MIC LIVE", "OffCaption=MIC" });
    // The upper row takes 60 + 2 * 3 = 66 of the 136 in height. Below it the phone lamp has a
    // fixed width and the microphone lamp fills what is left, so it has to come last.
    host->Layout(
        QStringLiteral("<Layout><Object Name=\"OnAir\" Align=\"Top\" Height=\"60\" Margin=\"3\"/>"
                       "<Object Name=\"Phone\" Align=\"Left\" Width=\"210\" Margin=\"3\"/>"
                       "<Object Name=\"Mic\" Align=\"Client\" Margin=\"3\"/></Layout>"),
        440, 136);
    return host;
}

QWidget* MakeLEDClockDialogShot(const Ref<IInstanceData>& iInstance)
{
    auto* window = new TLEDClockToolWindowForm(nullptr, iInstance);
    // Configured before the dialog is made, since the dialog gets the window itself and no
    // configuration of its own.
    window->SetConfig(ToolValues({ "DotColor=#FFB000", "BackgroundColor=#101820" }));
    auto* dialog = TBaseConfigForm::New<TLEDClockToolWindowConfigForm>(nullptr, window, iInstance);
    // The Qt::Window flag keeps it a window of its own; without it, it would become a part of the
    // dialog's surface.
    window->setParent(dialog, Qt::Window); // freed with the dialog, never shown
    // The preview is a clock widget of the dialog, so it needs its own stopped clock.
    dialog->Preview()->SetClock(StoppedClock());
    dialog->resize(420, 440);
    return dialog;
}

namespace {

// The station logo the image object shows, a picture file like any other.
QString StationLogo(const Ref<IInstanceData>& iInstance)
{
    // The name is fixed, so each call writes the same picture to the same place again, and shots
    // that use it can run in any order.
    const QString logo = iInstance->GetConfigFolder() + QStringLiteral("/station-logo.png");
    {
        // An alpha channel and a transparent fill leave the corners outside the rounded face
        // see-through, so the logo sits on any background.
        QImage picture(180, 64, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient face(0, 0, 180, 64);
        face.setColorAt(0, QColor(0x20, 0x60, 0xC0));
        face.setColorAt(1, QColor(0x80, 0x20, 0xA0));
        painter.setBrush(face);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(2, 2, 176, 60), 12, 12);
        painter.setPen(Qt::white);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(26);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("RADIO 7"));
        // The painter must let go of the image before it is saved. The block then destroys the
        // painter before the image, as it was declared later.
        painter.end();
        picture.save(logo);
    }
    return logo;
}

} // namespace

QWidget* MakeScreenObjectsShot(const Ref<IInstanceData>& iInstance)
{
    // The picture has to be on disk before the image object below is configured with its path.
    const QString logo = StationLogo(iInstance);
    auto* host = new TToolWindowHost(iInstance, QStringLiteral("Screen objects"));
    host->Add<TButtonToolWindowForm>(QStringLiteral("Jingle"),
        { "Enabled=on", "BorderWidth=2", "Caption=Jingle", "FontSize=12" });
    host->Add<TButtonToolWindowForm>(QStringLiteral("News"),
        { "Enabled=on", "BorderWidth=2", "Caption=Load news", "FontSize=12" });
    // Toggle style with "DefaultActive" on starts this button in its active state, the one the
    // caption "MIC LIVE" and the red colours are given for.
    host->Add<TALButtonToolWindowForm>(QStringLiteral("Mic"),
        { "Enabled=on", "BorderWidth=2", "Style=Toggle", "DefaultActive=on", "DefaultCaption=MIC",
            "ActiveCaption=MIC LIVE", "ActiveColor=#C02020", "ActiveFontColor=#FFFFFF",
            "ActiveFontStyle=B" });
    host->Add<TALButtonToolWindowForm>(
        QStringLiteral("Ads"), { "Enabled=on", "BorderWidth=2", "DefaultCaption=Start ad break" });
    auto* phone = host->Add<TALButtonToolWindowForm>(QStringLiteral("Phone"),
        { "Enabled=on", "BorderWidth=2", "Style=Toggle", "DefaultCaption=Phone",
            "DisabledCaption=Phone (locked)" });
    // Sent after the configuration, which supplies the caption for the disabled state.
    phone->DoExecuteCommand(QStringLiteral("DISABLE"));
    auto* text = host->Add<TStaticTextToolWindowForm>(QStringLiteral("Text"),
        { "Enabled=on", "BorderWidth=2", "Text=Weather at 10:55", "FontSize=16" });
    // The text from the configuration is set first and the command follows, as when a running
    // screen gets a new text.
    text->DoExecuteCommand(QStringLiteral("TEXT Breaking news at 11:00"));
    auto* comment = host->Add<TCommentViewerToolWindowForm>(
        QStringLiteral("Comment"), { "Enabled=on", "BorderWidth=2", "FontSize=12" });
    comment->DoExecuteCommand(QStringLiteral(
        "TEXT Read the traffic before the song. Caller on line 2 wants a dedication."));
    host->Add<TImageToolWindowForm>(QStringLiteral("Logo"),
        { "Enabled=on", "BorderWidth=2", QStringLiteral("Filename=") + logo });
    host->Add<TPFLToolWindowForm>(QStringLiteral("PFL"), { "Enabled=on", "BorderWidth=2" });
    // The rows aligned to the top take 316 in height and 28 in margins, the one at the bottom 84,
    // so 172 of the 600 remain for the comment, which fills the rest. A taller row takes its
    // height from the comment.
    host->Layout(QStringLiteral("<Layout>"
                                "<Object Name=\"Logo\" Align=\"Top\" Height=\"72\" Margin=\"2\"/>"
                                "<Object Name=\"Text\" Align=\"Top\" Height=\"44\" Margin=\"2\"/>"
                                "<Object Name=\"Jingle\" Align=\"Top\" Height=\"34\" Margin=\"2\"/>"
                                "<Object Name=\"News\" Align=\"Top\" Height=\"34\" Margin=\"2\"/>"
                                "<Object Name=\"Mic\" Align=\"Top\" Height=\"44\" Margin=\"2\"/>"
                                "<Object Name=\"Ads\" Align=\"Top\" Height=\"44\" Margin=\"2\"/>"
                                "<Object Name=\"Phone\" Align=\"Top\" Height=\"44\" Margin=\"2\"/>"
                                "<Object Name=\"PFL\" Align=\"Bottom\" Height=\"80\" Margin=\"2\"/>"
                                "<Object Name=\"Comment\" Align=\"Client\" Margin=\"2\"/>"
                                "</Layout>"),
        340, 600);
    return host;
}

namespace {

// A dialog of a window that lives as long as the dialog and is never shown.
template <class D, class W>
QWidget* DialogOf(const Ref<IInstanceData>& iInstance, const QStringList& iConfig, int iWidth,
    int iHeight, W** oWindow = nullptr)
{
    // The window must exist and be configured before the dialog is made for it, and can become the
    // dialog's child only afterwards.
    auto* window = new W(nullptr, iInstance);
    window->SetConfig(ToolValues(iConfig));
    // Only windows derived from the time base class have SetClock. The check is made at compile
    // time, so the call is not even compiled for other windows, which would fail to build with a
    // plain if.
    if constexpr (std::is_base_of_v<TBaseTimeToolWindowForm, W>)
        window->SetClock(StoppedClock());
    auto* dialog = TBaseConfigForm::New<D>(nullptr, window, iInstance);
    window->setParent(dialog, Qt::Window);
    dialog->resize(iWidth, iHeight);
    // For callers that want to go on working with the window. The pointer is lent: the dialog
    // still owns the window.
    if (oWindow)
        *oWindow = window;
    return dialog;
}

} // namespace

QWidget* MakeClockDialogShot(const Ref<IInstanceData>& iInstance)
{
    // TTimeToolWindowForm derives from the time base class, so DialogOf stops its clock at kNow
    // before the dialog sees it.
    return DialogOf<TBaseTimeToolWindowConfigForm, TTimeToolWindowForm>(iInstance,
        { "TimeFormat=hh:nn:ss", "TextFormat=Studio %s", "FontColor=#FFD040",
            "BackgroundColor=#202838", "FontSize=24", "Alignment=Center" },
        480, 440);
}

QWidget* MakePlayerCountdownDialogShot(const Ref<IInstanceData>& iInstance)
{
    return DialogOf<TPlayerCountdownToolWindowConfigForm, TPlayerCountdownToolWindowForm>(
        iInstance, { "CountdownType=Ramp", "NearestRamp=on", "AutoHide=on" }, 480, 440);
}

QWidget* MakeStatusDialogShot(const Ref<IInstanceData>& iInstance)
{
    // Gives the on state its colours but the off state only a caption and an alignment, so the
    // dialog shows given values beside the window's defaults.
    return DialogOf<TBaseStatusToolWindowConfigForm, TStatusDisplayToolWindowForm>(iInstance,
        { "RemoteID=LAMP1", "OnCaption=MIC LIVE", "OnBackgroundColor=Red", "OnFontColor=White",
            "OffCaption=MIC", "OffAlignment=Left" },
        500, 640);
}

QWidget* MakeStaticTextDialogShot(const Ref<IInstanceData>& iInstance)
{
    // The click command is there to fill its field; nothing clicks the window here.
    return DialogOf<TStaticTextToolWindowConfigForm, TStaticTextToolWindowForm>(iInstance,
        { "RemoteID=NEWS", "Text=Breaking news", "ClickCommand=PLAYER 1-1 START", "FontColor=White",
            "BackgroundColor=#8A1010", "FontSize=20", "Alignment=Center" },
        480, 520);
}

QWidget* MakeCommentDialogShot(const Ref<IInstanceData>& iInstance)
{
    return DialogOf<TCommentViewerToolWindowConfigForm, TCommentViewerToolWindowForm>(iInstance,
        { "BackgroundColor=#FFF8D0", "FontColor=#202020", "Alignment=Center" }, 460, 400);
}

QWidget* MakeImageDialogShot(const Ref<IInstanceData>& iInstance)
{
    // StationLogo writes the file while the arguments are evaluated, so the picture exists before
    // DialogOf configures the window with its path.
    return DialogOf<TImageToolWindowConfigForm, TImageToolWindowForm>(
        iInstance, { QStringLiteral("Filename=") + StationLogo(iInstance) }, 460, 360);
}

QWidget* MakeButtonDialogShot(const Ref<IInstanceData>& iInstance)
{
    return DialogOf<TButtonToolWindowConfigForm, TButtonToolWindowForm>(
        iInstance, { "Caption=Load news", "FontSize=14" }, 460, 360);
}

QWidget* MakeButtonDialogActionsShot(const Ref<IInstanceData>& iInstance)
{
    // DialogOf returns a plain widget. The cast back is right because its first template argument
    // is the type of dialog it creates; keep the two the same.
    auto* dialog = static_cast<TButtonToolWindowConfigForm*>(
        DialogOf<TButtonToolWindowConfigForm, TButtonToolWindowForm>(
            iInstance, { "Caption=Top of the hour", "FontSize=14" }, 520, 420));
    const Ref<IActionList> sample = SampleActionList(iInstance);
    // The sample's actions go one by one into the dialog's own working list, so the dialog keeps
    // working on that list and not on the sample.
    for (std::int32_t i = 0; i < sample->GetCount(); ++i)
        dialog->WorkingActions()->Add(sample->GetItem(i));
    // Hands the list to the editor again now that it is filled, so that the editor starts from the
    // added actions.
    dialog->ActionEditor()->SetActionList(dialog->WorkingActions());
    // The second tab, the one with the actions.
    dialog->findChild<QTabWidget*>()->setCurrentIndex(1);
    return dialog;
}

QWidget* MakeExtendedButtonDialogShot(const Ref<IInstanceData>& iInstance)
{
    QWidget* dialog = DialogOf<TALButtonToolWindowConfigForm, TALButtonToolWindowForm>(iInstance,
        { "Style=Toggle", "DefaultActive=on", "DefaultCaption=MIC", "ActiveCaption=MIC LIVE",
            "ActiveColor=#C02020", "ActiveFontColor=#FFFFFF", "ActiveFontStyle=B" },
        520, 660);
    // The state's value serves as the index of its tab, so the tabs must stand in the order of the
    // enum. The active state is chosen because the configuration gives it a caption, colours and a
    // font style.
    static_cast<TALButtonToolWindowConfigForm*>(dialog)->StateTabs()->setCurrentIndex(bsActive);
    return dialog;
}
