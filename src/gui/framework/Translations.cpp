/*
 * Reads .mo files into a hash from English text to translation and applies it to the texts of
 * widgets. The current catalogue is one shared, constant hash behind a mutex; loading builds a new
 * one and swaps the pointer, so a look-up works on a whole catalogue, old or new. CatalogueText
 * serves both the hook behind _() and the walker. The walker stores originals and marks as dynamic
 * properties on the objects, which is how SwitchLanguage finds the windows to redo.
 */
#include "gui/framework/Translations.h"

#include "platform/i18n/Gettext.h"

#include "core/Translate.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <mutex>

namespace {

using TCatalogue = QHash<QString, QString>;

// Guards the pointer sCatalogue only; the hash behind it is not changed once installed.
std::mutex sLock;
std::shared_ptr<const TCatalogue> sCatalogue;

// The returned copy keeps the catalogue alive for its reader even if another thread replaces or
// clears it meanwhile.
std::shared_ptr<const TCatalogue> Current()
{
    std::lock_guard guard(sLock);
    return sCatalogue;
}

QString HookTranslate(const QString& iText)
{
    return CatalogueText(iText);
}

// The .mo layout: magic, revision, count, offset of the originals' table, offset of the
// translations' table; each table holds (length, offset) pairs of 32-bit words.
bool ParseMo(const QByteArray& iData, TCatalogue& oCatalogue)
{
    // The five header words read below take 5 * 4 = 20 bytes.
    if (iData.size() < 20)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(iData.constData());
    // Assembled as little-endian whatever the machine; a big-endian file then shows the magic with
    // its bytes reversed, and its words are read the other way round.
    const quint32 magic = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | quint32(bytes[3]) << 24;
    bool swapped;
    if (magic == 0x950412DEu)
        swapped = false;
    else if (magic == 0xDE120495u)
        swapped = true;
    else
        return false;
    // Reads one word in the file's byte order; false when its four bytes would pass the end of the
    // data.
    auto word = [&](qsizetype iOffset, quint32& oValue) {
        if (iOffset < 0 || iOffset + 4 > iData.size())
            return false;
        const unsigned char* p = bytes + iOffset;
        oValue = swapped ? (quint32(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3])
                         : (p[0] | p[1] << 8 | p[2] << 16 | quint32(p[3]) << 24);
        return true;
    };
    auto text = [&](quint32 iLength, quint32 iOffset, QByteArray& oText) {
        // Widened before adding, as the sum of two 32-bit values from the file could wrap and pass
        // the check.
        if (qsizetype(iOffset) + qsizetype(iLength) > iData.size())
            return false;
        oText = iData.mid(iOffset, iLength);
        return true;
    };
    quint32 count = 0, originals = 0, translations = 0;
    if (!word(8, count) || !word(12, originals) || !word(16, translations))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 ol = 0, oo = 0, tl = 0, to = 0;
        QByteArray original, translation;
        // Each table entry takes 8 bytes: with the originals' table at 28, entry 1 has its length
        // at 36 and its offset at 40. One bad entry rejects the whole file.
        if (!word(originals + 8 * i, ol) || !word(originals + 8 * i + 4, oo)
            || !word(translations + 8 * i, tl) || !word(translations + 8 * i + 4, to)
            || !text(ol, oo, original) || !text(tl, to, translation))
            return false;
        // Gettext puts the byte 4 between a context and its text; _() passes no context, so such
        // entries could not be found.
        if (original.contains('\4'))
            continue; // texts with a context
        // The header is kept under the empty text, which CatalogueText never looks up.
        // Plural forms: the singular's translation.
        const qsizetype nul = translation.indexOf('\0');
        // A plural entry holds its forms separated by NUL: "file\0files" is filed under "file"
        // with the first translated form.
        const qsizetype onul = original.indexOf('\0');
        oCatalogue.insert(QString::fromUtf8(onul < 0 ? original : original.left(onul)),
            QString::fromUtf8(nul < 0 ? translation : translation.left(nul)));
    }
    return true;
}

constexpr const char* kTextProperties[]
    = { "windowTitle", "text", "title", "toolTip", "statusTip", "whatsThis", "placeholderText" };

// Texts that hold the user's data, not the program's.
constexpr const char* kDataTextMark = "_quorvane_data_text";

// Only the property "text" can be data; the tool tip or placeholder of a line edit is still
// translated.
bool IsDataText(const QObject* iObject, const char* iProperty)
{
    if (qstrcmp(iProperty, "text") != 0)
        return false;
    return iObject->property(kDataTextMark).toBool() || qobject_cast<const QLineEdit*>(iObject)
        || qobject_cast<const QTextEdit*>(iObject) || qobject_cast<const QPlainTextEdit*>(iObject)
        || qobject_cast<const QAbstractSpinBox*>(iObject);
}

// The first call stores the current text and later calls return the stored one, ignoring iCurrent.
// Without this, a second language would be looked up by the first one's translation and not be
// found.
QString Original(QObject* iObject, const QByteArray& iKey, const QString& iCurrent)
{
    const QVariant kept = iObject->property(iKey.constData());
    if (kept.isValid())
        return kept.toString();
    iObject->setProperty(iKey.constData(), iCurrent);
    return iCurrent;
}

void TranslateObject(QObject* iObject)
{
    for (const char* name : kTextProperties) {
        if (IsDataText(iObject, name))
            continue;
        const QVariant value = iObject->property(name);
        // Skips properties the class lacks, and those of the same name that are not strings.
        if (!value.isValid() || value.typeId() != QMetaType::QString)
            continue;
        const QByteArray key = QByteArray("_quorvane_msgid_") + name;
        const QString original = Original(iObject, key, value.toString());
        if (!original.isEmpty())
            iObject->setProperty(name, CatalogueText(original));
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(iObject)) {
        for (int i = 0; i < tabs->count(); ++i) {
            // Tab texts are no properties, so their originals are kept on the tab widget, one key
            // for each tab index.
            const QByteArray key = "_quorvane_msgid_tab" + QByteArray::number(i);
            tabs->setTabText(i, CatalogueText(Original(tabs, key, tabs->tabText(i))));
        }
    }
}

constexpr const char* kTranslatedMark = "_quorvane_translated";

} // namespace

bool LoadTranslationCatalogue(const QString& iMoFile)
{
    QFile file(iMoFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    auto catalogue = std::make_shared<TCatalogue>();
    // Parsed into a catalogue of its own, so a file that fails halfway leaves the current one in
    // use.
    if (!ParseMo(file.readAll(), *catalogue))
        return false;
    {
        std::lock_guard guard(sLock);
        sCatalogue = std::move(catalogue);
    }
    // Set after the catalogue is in place, so the first text sent through the hook already finds
    // it.
    SetTranslateHook(&HookTranslate);
    return true;
}

void ClearTranslationCatalogue()
{
    SetTranslateHook(nullptr);
    std::lock_guard guard(sLock);
    sCatalogue.reset();
}

QString CatalogueText(const QString& iText)
{
    const std::shared_ptr<const TCatalogue> catalogue = Current();
    if (!catalogue || iText.isEmpty())
        return iText;
    auto it = catalogue->constFind(iText);
    // An entry without a translation is stored empty in the file; the English text is shown then,
    // not a blank.
    return it == catalogue->constEnd() || it->isEmpty() ? iText : *it;
}

QString CatalogueHeader()
{
    // The header is the translation of the empty text. CatalogueText returns empty texts at once,
    // so it is read from the hash directly.
    if (const std::shared_ptr<const TCatalogue> catalogue = Current())
        return catalogue->value(QString());
    return i18n::CatalogueHeader();
}

void MarkAsDataText(QObject* iObject)
{
    iObject->setProperty(kDataTextMark, true);
}

void TranslateComponent(QWidget* iRoot)
{
    if (!iRoot)
        return;
    // SwitchLanguage looks for this mark on top-level windows only; a child widget translated
    // alone is redone only through a marked window above it.
    iRoot->setProperty(kTranslatedMark, true);
    TranslateObject(iRoot);
    // findChildren descends through all levels, so no recursion is needed here.
    for (QWidget* w : iRoot->findChildren<QWidget*>())
        TranslateObject(w);
    for (QAction* a : iRoot->findChildren<QAction*>())
        TranslateObject(a);
}

bool SwitchLanguage(const QString& iMoFile)
{
    if (!LoadTranslationCatalogue(iMoFile))
        return false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property(kTranslatedMark).toBool())
            TranslateComponent(w);
    return true;
}
