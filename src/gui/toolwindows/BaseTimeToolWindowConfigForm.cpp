/*
 * Adds the two formats of a time window to the text dialog and renders a sample with them. Loading
 * fills the fields from the window and saving writes them back. In between, the timer and each
 * edit call timUpdateTimer, which formats the window's current time value with the dialog's
 * unsaved formats, so the window keeps its own until DoSave.
 */
#include "gui/toolwindows/BaseTimeToolWindowConfigForm.h"

#include "gui/toolwindows/BaseTimeToolWindowForm.h"
#include "gui/toolwindows/TextFaceGroup.h"
#include "gui/toolwindows/TextPanel.h"
#include "gui/toolwindows/TimeText.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

const TConfigFormClass& TBaseTimeToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseTimeToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        // Calling the parent's Class() builds its record first, so the link is valid whatever
        // order the source files are initialised in.
        c.Form.Parent = &TBaseTextToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseTextToolWindowConfigForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseTimeToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TBaseTimeToolWindowConfigForm::ToolWindowClass()
{
    static const TToolWindowConfigFormClass sClass { QStringLiteral(
                                                         "TBaseTimeToolWindowConfigForm"),
        &TBaseTextToolWindowConfigForm::ToolWindowClass(), { &TBaseTimeToolWindowForm::Class() } };
    return sClass;
}

TBaseTimeToolWindowConfigForm::TBaseTimeToolWindowConfigForm(QWidget* iOwner,
    TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance, const TConfigFormClass* iClass)
    : TBaseTextToolWindowConfigForm(iOwner, iForm, iInstance, iClass ? iClass : &Class())
{
    auto* rows = new QFormLayout();
    cbTimeFormat = new QComboBox(TextGroup());
    cbTimeFormat->setObjectName(QStringLiteral("cbTimeFormat"));
    cbTimeFormat->setEditable(true);
    // Without NoInsert, pressing Enter in the box would add the typed format to the list.
    cbTimeFormat->setInsertPolicy(QComboBox::NoInsert);
    rows->addRow(_("Time format:"), cbTimeFormat);
    edTextFormat = new QLineEdit(QStringLiteral("%s"), TextGroup());
    edTextFormat->setObjectName(QStringLiteral("edTextFormat"));
    rows->addRow(_("Text format:"), edTextFormat);
    rows->addRow(QString(), new QLabel(_("(%s represents the formatted time/date)"), TextGroup()));
    TextGroup()->Rows()->addLayout(rows);

    timUpdate = new QTimer(this);
    timUpdate->setInterval(100);
    connect(timUpdate, &QTimer::timeout, this, [this] { timUpdateTimer(); });
    connect(edTextFormat, &QLineEdit::textChanged, this, [this] { timUpdateTimer(); });
    connect(cbTimeFormat, &QComboBox::currentTextChanged, this, [this] { timUpdateTimer(); });
    timUpdate->start();
}

QStringList TBaseTimeToolWindowConfigForm::TimeFormats() const
{
    // In these formats nn is the minutes, since mm is the month: hh:nn:ss shows a time such as
    // 14:05:09.
    return { QStringLiteral("hh:nn:ss"), QStringLiteral("t"), QStringLiteral("tt"),
        QStringLiteral("dd.mm.yyyy"), QStringLiteral("ddd, dd.mm.yyyy"),
        QStringLiteral("dddd, dd.mm.yyyy"), QStringLiteral("ddddd"), QStringLiteral("dddddd"),
        QStringLiteral("ddddd, tt") };
}

void TBaseTimeToolWindowConfigForm::FormCreate()
{
    // The list is filled here and not in the constructor, where the virtual TimeFormats would not
    // reach a derived dialog's override. The first entry added to an empty box becomes current, so
    // the window's own format has to be set after this, as DoLoad does.
    cbTimeFormat->addItems(TimeFormats());
    TBaseTextToolWindowConfigForm::FormCreate();
}

void TBaseTimeToolWindowConfigForm::DoLoad()
{
    TBaseTextToolWindowConfigForm::DoLoad();
    if (auto* window = qobject_cast<TBaseTimeToolWindowForm*>(fForm)) {
        // The box is editable, so a format that is not in the list is shown as it is.
        cbTimeFormat->setCurrentText(window->TimeFormat());
        edTextFormat->setText(window->TextFormat());
    }
    // The base DoLoad has put the window's own text into the preview; this replaces it with the
    // sample without waiting for a tick.
    timUpdateTimer();
}

void TBaseTimeToolWindowConfigForm::DoSave()
{
    TBaseTextToolWindowConfigForm::DoSave();
    if (auto* window = qobject_cast<TBaseTimeToolWindowForm*>(fForm)) {
        window->SetTimeFormat(cbTimeFormat->currentText());
        window->SetTextFormat(edTextFormat->text());
    }
}

void TBaseTimeToolWindowConfigForm::timUpdateTimer()
{
    auto* window = qobject_cast<TBaseTimeToolWindowForm*>(fForm);
    if (!window || !cbTimeFormat)
        return;
    QString text;
    // A half-typed format may raise an exception on a keystroke or a tick; its message becomes the
    // sample, and the next call tries again. With the text format "Time: %s" and the time text
    // 14:05:09 the sample is "Time: 14:05:09".
    try {
        text = FormatWithText(edTextFormat->text(),
            FormatDateTime(cbTimeFormat->currentText(), window->GetTimeValue()));
    } catch (const Exception& e) {
        text = e.Message();
    }
    TextGroup()->Preview()->SetText(text);
}
