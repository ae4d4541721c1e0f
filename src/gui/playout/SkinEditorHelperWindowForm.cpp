/*
 * Edits the skin file as plain text and passes the result to the skin manager. The document's
 * modified flag ties the parts together: it enables Save, decides whether hiding the window asks a
 * question, and is cleared only once the text has been loaded or written. Colour selection works
 * on the cursor's line alone and changes the text, not the skin, until the text is saved.
 */
#include "gui/playout/SkinEditorHelperWindowForm.h"

#include "gui/framework/ColorConfig.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/QtColor.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The colour dialog until the configuration program's own one is here: a fixed colour.
std::optional<QString> ChooseColorWithDialog(QWidget* iParent, const QString& iCurrent)
{
    const TColorConfig current = TColorConfig::NewFromString(iCurrent, {});
    // A setting without a fixed colour opens the dialog on white.
    const QColor initial
        = current.FixedColor == clNone ? QColor(Qt::white) : ToQColor(current.FixedColor);
    const QColor chosen = QColorDialog::getColor(initial, iParent, _("Select Color"));
    if (!chosen.isValid())
        return std::nullopt;
    // Red takes the lowest byte, green the next and blue the third. Red 255, green 128 and blue 0
    // give 255 + 32768 = 33023, or 0x0080FF.
    const auto word = TColor(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    return TColorConfig::Fixed(word).ToString();
}

} // namespace

const THelperWindowClass& TSkinEditorHelperWindowForm::HelperClass()
{
    // Built once and kept for the life of the program, so the address of its Form that the
    // constructor passes to the base class stays valid.
    static const THelperWindowClass sClass = [] {
        THelperWindowClass c;
        c.Form.ID = QStringLiteral("SkinEditor");
        c.Form.Description = QStringLiteral("Skin Editor");
        c.Form.PreferencesSection = QStringLiteral("SkinEditor");
        c.Form.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TSkinEditorHelperWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TSkinEditorHelperWindowForm::TSkinEditorHelperWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseHelperWindowForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_("Skin Editor"));
    resize(768, 455);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("atbActions"));
    fSave = toolbar->addAction(_("Save"), this, [this] { Save(); });
    fSave->setObjectName(QStringLiteral("acSave"));
    fSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    fSave->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    fSelectColor = toolbar->addAction(_("Select Color..."), this, [this] { SelectColor(); });
    fSelectColor->setObjectName(QStringLiteral("acSelectColor"));
    // The shortcut works within the widgets that own the action and their children. On the toolbar
    // alone it would not react while the focus is in the editor, so the form owns it too.
    addAction(fSave);
    layout->addWidget(toolbar);
    fEditor = new QPlainTextEdit(this);
    fEditor->setObjectName(QStringLiteral("seEditor"));
    fEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    fEditor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(fEditor, 1);

    QFile file(SkinManager() ? SkinManager()->GetFilename() : QString());
    if (file.open(QIODevice::ReadOnly))
        fEditor->setPlainText(QString::fromUtf8(file.readAll()));
    // The text just loaded counts as unchanged. The signals are connected afterwards, so
    // UpdateActions() is called once by hand for the initial state.
    fEditor->document()->setModified(false);
    connect(fEditor->document(), &QTextDocument::modificationChanged, this,
        [this] { UpdateActions(); });
    connect(fEditor, &QPlainTextEdit::cursorPositionChanged, this, [this] { UpdateActions(); });
    UpdateActions();
}

void TSkinEditorHelperWindowForm::Save()
{
    // QSaveFile replaces the real file only in commit(), so a failed step leaves the old skin file
    // as it was. The exception also skips the lines below, and the text remains marked as changed.
    QSaveFile file(SkinManager()->GetFilename());
    if (!file.open(QIODevice::WriteOnly) || file.write(fEditor->toPlainText().toUtf8()) < 0
        || !file.commit())
        throw Exception(QStringLiteral("Cannot write file \"%1\": %2")
                            .arg(file.fileName(), file.errorString()));
    fEditor->document()->setModified(false);
    // Reloading comes after the commit, when the new text is in the file.
    SkinManager()->Reload();
}

void TSkinEditorHelperWindowForm::SelectColor()
{
    // This is a copy of the editor's cursor: moving it leaves the user's caret alone, while
    // inserting through it edits the document.
    QTextCursor cursor = fEditor->textCursor();
    const QString line = cursor.block().text();
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Rejects a line without "=" and one that starts with it, as neither has a key.
    if (equals <= 0)
        return;
    const QString value = line.mid(equals + 1);
    const std::optional<QString> chosen
        = fChooseColor ? fChooseColor(value) : ChooseColorWithDialog(this, value);
    if (chosen) {
        // Selects from just behind the first "=" to the end of the line, so the insertion replaces
        // the value and keeps the key. In "Text=255" the sign is at 4 and the selection starts at
        // column 5.
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, int(equals + 1));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(*chosen);
    }
    // Changed in either case, as the user asked to edit the line.
    fEditor->document()->setModified(true);
}

void TSkinEditorHelperWindowForm::DoLoadSkin()
{
    UpdateActions();
}

void TSkinEditorHelperWindowForm::hideEvent(QHideEvent* iEvent)
{
    TBaseInstanceForm::hideEvent(iEvent);
    // The question is asked only for changed text. Answering no keeps the text and its modified
    // flag, so the next hiding asks again.
    if (fEditor->document()->isModified() && ConfirmYesNo(_("Save changes to skin.ini?"), true))
        Save();
}

void TSkinEditorHelperWindowForm::UpdateActions()
{
    fSave->setEnabled(fEditor->document()->isModified());
    const QString line = fEditor->textCursor().block().text();
    // The same test as in SelectColor(), so the action is enabled just where it can do something.
    // Cursor moves call this again because the line may be another one.
    fSelectColor->setEnabled(line.indexOf(QLatin1Char('=')) > 0);
}
