/*
 * Lets the user try font, colours and alignment on a demo text before they reach the comment
 * viewer. DoLoad copies the viewer's look into the preview, the buttons change the preview, and
 * DoSave hands the result back. The font lives in the preview widget, while colours and alignment
 * are also kept in fields, which SetPreviewColors and SetPreviewAlignment update together with the
 * display. Changes should go through these two methods, as DoSave reads the fields and not the
 * preview's palette or text option.
 */
#include "gui/toolwindows/CommentViewerToolWindowConfigForm.h"

#include "gui/toolwindows/ConfigFormControls.h"
#include "gui/toolwindows/CommentViewerToolWindowForm.h"

#include "core/Translate.h"

#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

const TConfigFormClass& TCommentViewerToolWindowConfigForm::Class()
{
    // Initialised once on the first call; later calls return the same object, which keeps pointers
    // to it valid.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TCommentViewerToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TCommentViewerToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TCommentViewerToolWindowConfigForm::ToolWindowClass()
{
    // The last member lists the window classes this dialog edits, here the comment viewer alone.
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TCommentViewerToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TCommentViewerToolWindowForm::Class() } };
    return sClass;
}

TCommentViewerToolWindowConfigForm::TCommentViewerToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    // Both pickers are replaceable members, set before any button is connected. The click handlers
    // look them up at the time of the click, so a later replacement takes effect.
    PickFont = [this](QFont& ioFont) { return AskFont(this, ioFont); };
    PickColor = [this](const QColor& iStart) { return QColorDialog::getColor(iStart, this); };

    auto* appearance = new QWidget(fPages);
    appearance->setObjectName(QStringLiteral("tsAppearance"));
    auto* page = new QVBoxLayout(appearance);
    auto* group = new QGroupBox(_("Text Properties"), appearance);
    group->setObjectName(QStringLiteral("gbTextProperties"));
    auto* groupLayout = new QVBoxLayout(group);
    memPreview = new QTextEdit(group);
    memPreview->setObjectName(QStringLiteral("memPreview"));
    // The demo text cannot be edited, and DoSave does not pass it on; only its look matters.
    memPreview->setReadOnly(true);
    memPreview->setPlainText(_("This is a demo comment."));
    memPreview->setAutoFillBackground(true);
    groupLayout->addWidget(memPreview, 1);

    auto* alignment = new QHBoxLayout();
    alignment->addWidget(new QLabel(_("Alignment:"), group));
    rbAlignmentLeft = new QRadioButton(_("Left"), group);
    rbAlignmentLeft->setObjectName(QStringLiteral("rbAlignmentLeft"));
    rbAlignmentCenter = new QRadioButton(_("Center"), group);
    rbAlignmentCenter->setObjectName(QStringLiteral("rbAlignmentCenter"));
    rbAlignmentRight = new QRadioButton(_("Right"), group);
    rbAlignmentRight->setObjectName(QStringLiteral("rbAlignmentRight"));
    // The three buttons share the group box as parent, which makes them exclusive in Qt, so
    // checking one clears the others.
    for (QRadioButton* button : { rbAlignmentLeft, rbAlignmentCenter, rbAlignmentRight }) {
        alignment->addWidget(button);
        // The signal is clicked, not toggled, so it answers the user only: setChecked in DoLoad
        // does not run this handler. Centre is what remains when neither Left nor Right is
        // checked.
        connect(button, &QRadioButton::clicked, this, [this] {
            SetPreviewAlignment(rbAlignmentLeft->isChecked()
                    ? Qt::AlignLeft
                    : (rbAlignmentRight->isChecked() ? Qt::AlignRight : Qt::AlignHCenter));
        });
    }
    alignment->addStretch(1);
    groupLayout->addLayout(alignment);

    auto* buttons = new QHBoxLayout();
    auto* changeFont = new QPushButton(_("Change Font..."), group);
    changeFont->setObjectName(QStringLiteral("btnChangeFont"));
    connect(changeFont, &QPushButton::clicked, this, [this] { btnChangeFontClick(); });
    auto* changeColor = new QPushButton(_("Change Background Color..."), group);
    changeColor->setObjectName(QStringLiteral("btnChangeBackgroundColor"));
    connect(changeColor, &QPushButton::clicked, this, [this] { btnChangeBackgroundColorClick(); });
    buttons->addWidget(changeFont);
    buttons->addWidget(changeColor);
    buttons->addStretch(1);
    groupLayout->addLayout(buttons);
    page->addWidget(group, 1);
    fPages->insertTab(0, appearance, _("Appearance"));
    // Inserting a page in front of existing ones leaves the formerly current page selected, so the
    // new first page is chosen explicitly.
    fPages->setCurrentIndex(0);
    resize(460, 420);
}

void TCommentViewerToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    // Null for any other kind of window; only the base settings are loaded then.
    auto* window = qobject_cast<TCommentViewerToolWindowForm*>(fForm);
    if (!window)
        return;
    memPreview->setFont(window->Memo()->font());
    SetPreviewColors(window->BackgroundColor(), window->FontColor());
    // Stores the viewer's whole alignment value, including flags that the radio buttons cannot
    // show. Unless the user clicks one of them, OK gives exactly this value back.
    SetPreviewAlignment(window->Alignment());
    // The mask removes vertical flags before the comparison: AlignRight | AlignVCenter becomes
    // AlignRight and checks "Right". A horizontal value other than right or centre, such as
    // AlignJustify, checks "Left".
    const Qt::Alignment horizontal = window->Alignment() & Qt::AlignHorizontal_Mask;
    (horizontal == Qt::AlignRight
            ? rbAlignmentRight
            : (horizontal == Qt::AlignHCenter ? rbAlignmentCenter : rbAlignmentLeft))
        ->setChecked(true);
}

void TCommentViewerToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    auto* window = qobject_cast<TCommentViewerToolWindowForm*>(fForm);
    if (!window)
        return;
    window->Memo()->setFont(memPreview->font());
    // Background and text colour are handed over as a pair. The dialog has no control for the text
    // colour, so that one returns as it was loaded.
    window->SetColors(fBackground, fFontColor);
    // SetAlignment puts the viewer's own text back in place, so the comment on show survives OK.
    window->SetAlignment(fAlignment);
}

void TCommentViewerToolWindowConfigForm::SetPreviewColors(
    const QColor& iBackground, const QColor& iFont)
{
    // The fields are what DoSave and the colour picker read; the palette below only displays them.
    fBackground = iBackground;
    fFontColor = iFont;
    QPalette p = memPreview->palette();
    p.setColor(QPalette::Base, iBackground);
    p.setColor(QPalette::Text, iFont);
    memPreview->setPalette(p);
}

void TCommentViewerToolWindowConfigForm::SetPreviewAlignment(Qt::Alignment iAlignment)
{
    fAlignment = iAlignment;
    // The option is read, changed and written back so that its other settings, such as wrapping,
    // are kept.
    QTextOption option = memPreview->document()->defaultTextOption();
    option.setAlignment(iAlignment);
    memPreview->document()->setDefaultTextOption(option);
    memPreview->setPlainText(memPreview->toPlainText());
}

void TCommentViewerToolWindowConfigForm::btnChangeFontClick()
{
    QFont font = memPreview->font();
    // The picker gets a copy of the font, so Cancel leaves the preview alone. A missing picker
    // counts as Cancel.
    if (PickFont && PickFont(font))
        memPreview->setFont(font);
}

void TCommentViewerToolWindowConfigForm::btnChangeBackgroundColorClick()
{
    // The picker starts from the current background. A missing picker yields a default QColor,
    // which is invalid, and so takes the same path as Cancel.
    const QColor chosen = PickColor ? PickColor(fBackground) : QColor();
    if (chosen.isValid())
        SetPreviewColors(chosen, fFontColor);
}
