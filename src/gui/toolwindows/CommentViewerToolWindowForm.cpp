/*
 * Shows one comment in a plain text box, fed from two sides: a list dropped onto the box, which
 * passes through eventFilter and ShowCommentOf, and the remote TEXT command. Both end in
 * SetComment, which replaces the whole text. Font and colours are held by the box itself, while
 * the alignment is also kept in fAlignment, so it has to be changed through SetAlignment. The
 * configuration methods add the look to the base window's values and leave the text out.
 */
#include "gui/toolwindows/CommentViewerToolWindowForm.h"

#include "gui/toolwindows/FaceCommand.h"
#include "gui/toolwindows/FontKeys.h"

#include "gui/framework/BaseToolWindowConfigForm.h"
#include "gui/framework/ListDragMimeData.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigIntf.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QTextEdit>
#include <QVBoxLayout>

const TToolWindowFormClass& TCommentViewerToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("CommentViewer");
        c.Description = QStringLiteral("Comment Viewer");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.OwnCapabilities = { twcExecuteCommand };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TCommentViewerToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

// iClass lets a derived class supply its own descriptor; null means this one.
TCommentViewerToolWindowForm::TCommentViewerToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    resize(300, 200);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    memComment = new QTextEdit(MainPanel());
    memComment->setObjectName(QStringLiteral("memComment"));
    // Pasted text loses its formatting, so the box's font, colours and alignment apply to
    // everything in it.
    memComment->setAcceptRichText(false);
    memComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Arial"));
    // The size is in pixels, not points, so it does not change with the screen's resolution
    // setting. It holds until a configuration brings another font.
    font.setPixelSize(19);
    memComment->setFont(font);
    memComment->setAcceptDrops(true);
    // In a Qt scroll area the drag and drop events arrive at the viewport, not at the text box, so
    // the filter has to sit there.
    memComment->viewport()->installEventFilter(this);
    layout->addWidget(memComment);
    SetAlignment(Qt::AlignLeft);
}

QColor TCommentViewerToolWindowForm::FontColor() const
{
    return memComment->palette().color(QPalette::Text);
}

QColor TCommentViewerToolWindowForm::BackgroundColor() const
{
    return memComment->palette().color(QPalette::Base);
}

void TCommentViewerToolWindowForm::SetColors(const QColor& iBackground, const QColor& iFont)
{
    QPalette palette = memComment->palette();
    // Both roles are written for all colour groups, so the look does not change when the window
    // loses focus.
    palette.setColor(QPalette::Base, iBackground);
    palette.setColor(QPalette::Text, iFont);
    memComment->setPalette(palette);
}

void TCommentViewerToolWindowForm::SetAlignment(Qt::Alignment iAlignment)
{
    fAlignment = iAlignment;
    QTextOption option = memComment->document()->defaultTextOption();
    option.setAlignment(iAlignment);
    memComment->document()->setDefaultTextOption(option);
    // Sets the same text again. As setPlainText replaces the document's contents, the cursor
    // position and the undo history are lost whenever the alignment is set.
    SetComment(memComment->toPlainText());
}

void TCommentViewerToolWindowForm::SetComment(const QString& iText)
{
    memComment->setPlainText(iText);
}

void TCommentViewerToolWindowForm::ShowCommentOf(const Ref<IPlaylist>& iPlaylist)
{
    // The count is checked first because item 0 exists only in a list that is not empty. A first
    // item without a comment still replaces the text, and so clears the box.
    if (iPlaylist && iPlaylist->GetCount() > 0)
        SetComment(iPlaylist->GetItem(0)->GetComment());
}

bool TCommentViewerToolWindowForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    switch (iEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // One cast serves both events, since QDragEnterEvent derives from QDragMoveEvent. The move
        // events need an answer too, as they decide whether a drop is possible at the current
        // position.
        auto* drag = static_cast<QDragMoveEvent*>(iEvent);
        if (DraggedListPlaylist(drag->mimeData())) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        // Returning true in both cases keeps the event from QTextEdit, which would otherwise
        // accept ordinary dragged text and insert it.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(iEvent);
        // An empty playlist is accepted as well, although it leaves the text unchanged.
        if (const Ref<IPlaylist> playlist = DraggedListPlaylist(drop->mimeData())) {
            ShowCommentOf(playlist);
            drop->acceptProposedAction();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return TBaseToolWindowForm::eventFilter(iWatched, iEvent);
    }
}

Ref<IConfigValues> TCommentViewerToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    WriteFontKeys(values, memComment->font(), FontColor());
    // QColor::name() gives "#rrggbb" without alpha; red 255, green 128, blue 0 is stored as
    // "#FF8000".
    values->WriteString(QStringLiteral("BackgroundColor"), BackgroundColor().name().toUpper());
    values->WriteString(QStringLiteral("Alignment"), AlignmentToText(fAlignment));
    return values;
}

void TCommentViewerToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    if (!iValues)
        return;
    QFont font = memComment->font();
    QColor color = FontColor();
    ReadFontKeys(iValues, font, color);
    memComment->setFont(font);
    // Without colours of their own the box follows the mode.
    QColor background = BackgroundColor();
    const QString text = iValues->ReadString(QStringLiteral("BackgroundColor"), QString());
    // Text that is not a colour counts like a missing key. Colour names Qt knows, such as "red",
    // pass as well as the hexadecimal form.
    const bool ownBackground = QColor::isValidColorName(text);
    if (ownBackground)
        background = QColor::fromString(text);
    // One key is enough to set both colours, the other one with the value it has now. With neither
    // key the palette is left untouched.
    if (ownBackground || iValues->IndexOfName(QStringLiteral("FontColor")) >= 0)
        SetColors(background, color);
    // The current alignment goes in as the fallback. This call runs for every non-null
    // configuration, so the text is set again each time.
    SetAlignment(
        TextToAlignment(iValues->ReadString(QStringLiteral("Alignment"), QString()), fAlignment));
}

void TCommentViewerToolWindowForm::DoExecuteCommand(const QString& iCommand)
{
    // MatchText fills text only for a TEXT command; any other command is ignored here.
    if (QString text; TFaceCommand::MatchText(iCommand, QStringLiteral("TEXT"), text))
        SetComment(text);
}
