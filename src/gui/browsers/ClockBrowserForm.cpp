/*
 * Three small pages share one pattern: a static class record made by PageClass, two constructors
 * that pass this record to the base class, and a Build that creates the single child widget. The
 * first page polls its clock with a timer and writes the time into a label. The second leaves the
 * display to a TLEDClock. The third shows the comment of a dropped playlist item, catching the
 * drag events in an event filter, and takes its font and background from the skin.
 */
#include "gui/browsers/ClockBrowserForm.h"

#include "gui/framework/FontConfig.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/widgets/LEDClock.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigIntf.h"
#include "core/DateTimeRoutines.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// In milliseconds: the shown time lags behind a change by about a tenth of a second at most.
constexpr int kClockInterval = 100;

// TForm needs the constructors (owner, caption, instance) and (owner, element, instance).
// CreateInteractive and CreateOnDirectory stay empty, so the adapter makes an interactive page the
// default way and denies the folder interface.
template <class TForm>
TBrowserFormClass PageClass(const char* iID, const char* iDescription, TBrowserImage iImage)
{
    TBrowserFormClass c;
    c.ID = QString::fromLatin1(iID);
    c.Description = QString::fromLatin1(iDescription);
    c.Image = iImage;
    c.CreateDefault = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
        return new TForm(iOwner, QString(), iInstance);
    };
    c.CreateFromXML
        = [](QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance) {
              return new TForm(iOwner, iXML, iInstance);
          };
    return c;
}

// The layout installs itself on the form, so this may run once per form.
QVBoxLayout* FillingLayout(QWidget* iForm, int iMargin)
{
    auto* layout = new QVBoxLayout(iForm);
    layout->setContentsMargins(iMargin, iMargin, iMargin, iMargin);
    return layout;
}

} // namespace

const TBrowserFormClass& TClockBrowserForm::Class()
{
    // Built on first use and kept until the program ends, because forms and adapters hold on to
    // its address.
    static const TBrowserFormClass sClass
        = PageClass<TClockBrowserForm>("ClockBrowser", "Clock", biClock);
    return sClass;
}

TClockBrowserForm::TClockBrowserForm(
    QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBaseBrowserForm(iOwner, iCustomCaption, iInstance, &Class())
{
    Build();
}

TClockBrowserForm::TClockBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBaseBrowserForm(iOwner, iXML, iInstance, &Class())
{
    Build();
}

void TClockBrowserForm::Build()
{
    // The clock has to be set before the Tick() at the end of this method reads it.
    fClock = InstanceScreenClock(Instance());
    fTime = new QLabel(this);
    fTime->setObjectName(QStringLiteral("lblTime"));
    fTime->setAlignment(Qt::AlignCenter);
    QFont font = fTime->font();
    font.setPixelSize(64);
    fTime->setFont(font);
    fTime->setMinimumWidth(0);
    // With the size ignored, the 64-pixel text cannot force a minimum size on the page; in a
    // narrow page it is cut off instead.
    fTime->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    FillingLayout(this, 0)->addWidget(fTime);
    fTimer = new QTimer(this);
    fTimer->setInterval(kClockInterval);
    // The timer is a child of the form and the form is the context of the connection, so no tick
    // reaches a destroyed page.
    connect(fTimer, &QTimer::timeout, this, [this] { Tick(); });
    fTimer->start();
    // Fills the label at once; otherwise it would stay blank until the first timeout.
    Tick();
}

void TClockBrowserForm::SetClock(const TScreenClock& iClock)
{
    fClock = iClock;
    // Shows the new clock's time without waiting for the timer.
    Tick();
}

void TClockBrowserForm::Tick()
{
    const QString text = FormatDateTime(QStringLiteral("tt"), fClock.Now());
    // The label is touched only when the text differs. For a text that changes once a second,
    // about nine of the ten ticks in that second end here.
    if (fTime->text() != text)
        fTime->setText(text);
}

const TBrowserFormClass& TLEDClockBrowserForm::Class()
{
    static const TBrowserFormClass sClass
        = PageClass<TLEDClockBrowserForm>("LEDClockBrowser", "LED Clock", biClock);
    return sClass;
}

TLEDClockBrowserForm::TLEDClockBrowserForm(
    QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBaseBrowserForm(iOwner, iCustomCaption, iInstance, &Class())
{
    Build();
}

TLEDClockBrowserForm::TLEDClockBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBaseBrowserForm(iOwner, iXML, iInstance, &Class())
{
    Build();
}

void TLEDClockBrowserForm::Build()
{
    // No timer is started on this page; the widget gets the instance and the skin manager and is
    // left to itself.
    fClock = new TLEDClock(this, Instance(), SkinManager());
    fClock->setObjectName(QStringLiteral("fClock"));
    FillingLayout(this, 0)->addWidget(fClock);
}

const TBrowserFormClass& TCommentViewerBrowserForm::Class()
{
    static const TBrowserFormClass sClass
        = PageClass<TCommentViewerBrowserForm>("CommentViewerBrowser", "Comment Viewer", biFile);
    return sClass;
}

TCommentViewerBrowserForm::TCommentViewerBrowserForm(
    QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBaseBrowserForm(iOwner, iCustomCaption, iInstance, &Class())
{
    Build();
}

TCommentViewerBrowserForm::TCommentViewerBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBaseBrowserForm(iOwner, iXML, iInstance, &Class())
{
    Build();
}

void TCommentViewerBrowserForm::Build()
{
    fComment = new QPlainTextEdit(this);
    fComment->setObjectName(QStringLiteral("memComment"));
    QFont font = fComment->font();
    font.setPixelSize(16);
    fComment->setFont(font);
    // The drops are the page's, not the editor's own text drops.
    fComment->setAcceptDrops(false);
    setAcceptDrops(true);
    // Qt delivers mouse and drag events of a scroll area to its viewport, so the filter goes there
    // and not on the editor. The second filter, on the form itself, covers the 3-pixel margin and
    // events passed up from the editor.
    fComment->viewport()->installEventFilter(this);
    installEventFilter(this);
    FillingLayout(this, 3)->addWidget(fComment);
}

bool TCommentViewerBrowserForm::Accepts(const QMimeData* iData)
{
    // A playlist without items is accepted too; DropData then leaves the text as it is.
    return DraggedListPlaylist(iData) != nullptr;
}

void TCommentViewerBrowserForm::DropData(const QMimeData* iData)
{
    const Ref<IPlaylist> playlist = DraggedListPlaylist(iData);
    // Just the first item counts: of three dropped items the comments of the second and third are
    // not shown. A first item with an empty comment clears the text.
    if (playlist && playlist->GetCount() > 0)
        fComment->setPlainText(playlist->GetItem(0)->GetComment());
}

bool TCommentViewerBrowserForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    switch (iEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(iEvent);
        if (Accepts(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true stops the event here even when it is refused, so neither the editor nor
        // the form handles it a second time.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(iEvent);
        // The data is tested again, as the drop is an event of its own and carries its own
        // acceptance.
        if (Accepts(drop->mimeData())) {
            DropData(drop->mimeData());
            drop->acceptProposedAction();
        } else
            drop->ignore();
        return true;
    }
    default:
        return TBaseBrowserForm::eventFilter(iWatched, iEvent);
    }
}

// Needs fComment, so it must not run before Build. Without a skin manager or a section for this
// page, font and colours stay as they are.
void TCommentViewerBrowserForm::DoLoadSkin()
{
    TBaseBrowserForm::DoLoadSkin();
    const Ref<ISkinManager> skin = SkinManager();
    if (!skin)
        return;
    const Ref<IConfigValues> values
        = skin->GetSectionValues(QStringLiteral("CommentViewerBrowser"));
    if (!values)
        return;
    TFontConfig font;
    font.Name = fComment->font().family();
    font.Load(values, QString());
    QFont qfont = fComment->font();
    QColor color = fComment->palette().color(QPalette::Text);
    // The font is assigned only when the section names a font or a size; otherwise qfont keeps the
    // present font and is set back unchanged.
    if (!values->ReadString(QStringLiteral("FontName"), {}).isEmpty()
        || !values->ReadString(QStringLiteral("FontSize"), {}).isEmpty())
        skin->AssignFont(qfont, color, font);
    QPalette palette = fComment->palette();
    const QString background = values->ReadString(QStringLiteral("BackgroundColor"), {});
    if (!background.isEmpty())
        palette.setColor(
            QPalette::Base, ToQColor(skin->GetEffectiveColorFromString(background, [&] {
                // The present background goes in as the base colour for the skin's colour text,
                // packed with red in the lowest byte: red 0x10, green 0x20 and blue 0x30 give
                // 0x302010.
                const QColor base = palette.color(QPalette::Base);
                return TColor(base.red() | (base.green() << 8) | (base.blue() << 16));
            }())));
    fComment->setFont(qfont);
    fComment->setPalette(palette);
}
