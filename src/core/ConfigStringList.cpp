#include "core/ConfigStringList.h"

#include "core/ConfigStringListList.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kPasswordTag = QStringLiteral("base64:");
const QString kPasswordUtf8Tag = QStringLiteral("base64u8:");

QString NameOf(const QString& iLine)
{
    const qsizetype eq = iLine.indexOf('=');
    return eq < 0 ? QString() : iLine.left(eq);
}

QString ValueOf(const QString& iLine)
{
    const qsizetype eq = iLine.indexOf('=');
    return eq < 0 ? QString() : iLine.mid(eq + 1);
}

} // namespace

TConfigStringList::TConfigStringList() = default;

Ref<IConfigValues> CreateConfigValues()
{
    return Ref<IConfigValues>(TConfigStringList::Create().get());
}

Ref<TConfigStringList> TConfigStringList::Create()
{
    return Ref<TConfigStringList>(new TConfigStringList());
}

HRESULT TConfigStringList::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IConfigValues, IStrings, IPersistent>(this, iIID, oObject);
}

void TConfigStringList::EndModify()
{
    TStringList& lines = Strings();
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (!lines.Get(i).contains('='))
            lines.Delete(i);
    TStringsAdapter::EndModify();
}

int TConfigStringList::Find(const QString& iKey)
{
    return Strings().IndexOfName(iKey);
}

void TConfigStringList::DeleteNumberedFrom(const QString& iKey, int iFirst)
{
    for (int n = iFirst;; ++n) {
        const QString key = iKey + QString::number(n);
        int idx = Find(key);
        if (idx < 0)
            break;
        while (idx >= 0) {
            Strings().Delete(idx);
            idx = Find(key);
        }
    }
}

// ---- stored texts ------------------------------------------------------------------

QString TConfigStringList::FloatToText(double iValue)
{
    return QLocale::c().toString(iValue, 'g', QLocale::FloatingPointShortest);
}

bool TConfigStringList::TryTextToFloat(const QString& iText, double& oValue)
{
    QString t = iText.trimmed();
    if (t.isEmpty())
        return false;
    t.replace(',', '.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok)
        oValue = v;
    return ok;
}

bool TConfigStringList::TryTextToInteger(const QString& iText, std::int32_t& oValue)
{
    static const QRegularExpression kForm(
        QStringLiteral("^\\s*([+-]?)(?:(\\d+)|\\$([0-9A-Fa-f]+)|0[xX]([0-9A-Fa-f]+))$"));
    const QRegularExpressionMatch m = kForm.match(iText);
    if (!m.hasMatch())
        return false;
    const bool negative = m.captured(1) == QLatin1String("-");
    bool ok = false;
    if (!m.captured(2).isEmpty()) {
        const qlonglong v = m.captured(2).toLongLong(&ok);
        if (!ok)
            return false;
        const qlonglong s = negative ? -v : v;
        if (s < INT32_MIN || s > INT32_MAX)
            return false;
        oValue = static_cast<std::int32_t>(s);
        return true;
    }
    const QString hex = m.captured(3).isEmpty() ? m.captured(4) : m.captured(3);
    const qulonglong v = hex.toULongLong(&ok, 16);
    if (!ok || v > 0xFFFFFFFFull)
        return false;
    const auto bits = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    oValue = negative ? -bits : bits;
    return true;
}

QString TConfigStringList::ColorToText(TColor iValue)
{
    if (iValue == clNone)
        return QString();
    const TColor c = iValue & 0x00FFFFFF;
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool TConfigStringList::TryTextToColor(const QString& iText, TColor& oValue)
{
    const QString t = iText.trimmed();
    if (t.startsWith('#')) {
        bool ok = false;
        const uint v = t.mid(1).toUInt(&ok, 16);
        if (!ok)
            return false;
        if (t.size() == 7) {
            oValue = RGBColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            return true;
        }
        if (t.size() == 4) {
            // Each digit of the short form stands for itself twice (#F80 is FF 88 00).
            oValue = RGBColor(((v >> 8) & 0xF) * 17, ((v >> 4) & 0xF) * 17, (v & 0xF) * 17);
            return true;
        }
        return false;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok || v < INT32_MIN || v > 0xFFFFFFFFll)
        return false;
    oValue = static_cast<TColor>(v);
    return true;
}

QString TConfigStringList::PasswordToText(const QString& iPassword)
{
    // One byte per character for texts within Latin-1 (the form older files hold), the
    // UTF-8 bytes under a tag of their own for others.
    bool latin1 = true;
    for (QChar c : iPassword)
        if (c.unicode() > 0xFF)
            latin1 = false;
    if (latin1)
        return kPasswordTag + QString::fromLatin1(iPassword.toLatin1().toBase64());
    return kPasswordUtf8Tag + QString::fromLatin1(iPassword.toUtf8().toBase64());
}

QString TConfigStringList::TextToPassword(const QString& iText)
{
    if (iText.startsWith(kPasswordTag))
        return QString::fromLatin1(
            QByteArray::fromBase64(iText.mid(kPasswordTag.size()).toLatin1()));
    if (iText.startsWith(kPasswordUtf8Tag))
        return QString::fromUtf8(
            QByteArray::fromBase64(iText.mid(kPasswordUtf8Tag.size()).toLatin1()));
    return iText;
}

// ---- readers ------------------------------------------------------------------------

QString TConfigStringList::ReadString(const QString& iKey, const QString& iDefault)
{
    TReadGuard guard(this);
    const int idx = Find(iKey);
    return idx < 0 ? iDefault : Strings().ValueFromIndex(idx);
}

QString TConfigStringList::ReadPassword(const QString& iKey, const QString& iDefault)
{
    return TextToPassword(ReadString(iKey, iDefault));
}

std::int32_t TConfigStringList::ReadInteger(const QString& iKey, std::int32_t iDefault)
{
    std::int32_t v = iDefault;
    return TryTextToInteger(ReadString(iKey, QString()), v) ? v : iDefault;
}

double TConfigStringList::ReadFloat(const QString& iKey, double iDefault)
{
    double v = iDefault;
    return TryTextToFloat(ReadString(iKey, QString()), v) ? v : iDefault;
}

bool TConfigStringList::ReadOnOff(const QString& iKey, bool iDefault)
{
    const QString v = ReadString(iKey, iDefault ? QStringLiteral("on") : QStringLiteral("off"));
    return v == QLatin1String("on") || v == QLatin1String("true");
}

TColor TConfigStringList::ReadColor(const QString& iKey, TColor iDefault)
{
    TColor v = iDefault;
    return TryTextToColor(ReadString(iKey, QString()), v) ? v : iDefault;
}

void TConfigStringList::ReadFont(const QString& iFontID, TFontData& ioFont)
{
    TReadGuard guard(this);
    ioFont.Name = ReadString(iFontID + "FontName", ioFont.Name);
    ioFont.Size = ReadInteger(iFontID + "FontSize", ioFont.Size);
    ioFont.Style = LettersToFontStyle(ReadString(iFontID + "FontStyle", QString()), ioFont.Style);
    ioFont.Color = ReadColor(iFontID + "FontColor", ioFont.Color);
}

QStringList TConfigStringList::ReadStringArray(const QString& iKey)
{
    TReadGuard guard(this);
    QStringList r;
    for (int n = 0;; ++n) {
        const int idx = Find(iKey + QString::number(n));
        if (idx < 0)
            break;
        r.append(Strings().ValueFromIndex(idx));
    }
    return r;
}

Ref<IStrings> TConfigStringList::ReadList(const QString& iKey)
{
    Ref<IStrings> r = CreateStrings();
    r->AddStringArray(ReadStringArray(iKey));
    return r;
}

Ref<IStrings> TConfigStringList::ReadNameValueList(const QString& iKey1, const QString& iKey2)
{
    Ref<IStrings> r = CreateStrings();
    TReadGuard guard(this);
    for (int n = 0;; ++n) {
        const QString name = ReadString(iKey1 + QString::number(n), QString());
        if (name.isEmpty())
            break;
        r->SetValue(name, ReadString(iKey2 + QString::number(n), QString()));
    }
    return r;
}

Ref<IConfigValues> TConfigStringList::ReadValues(const QString& iPrefix)
{
    Ref<TConfigStringList> r = Create();
    QStringList lines;
    {
        TReadGuard guard(this);
        for (int i = 0; i < Strings().Count(); ++i)
            if (Strings().Get(i).startsWith(iPrefix))
                lines.append(Strings().Get(i).mid(iPrefix.size()));
    }
    r->AddStringArray(lines);
    return Ref<IConfigValues>(r.get());
}

Ref<IConfigValuesList> TConfigStringList::ReadSubSection(const QString& iPrefix)
{
    Ref<TConfigStringListList> result = TConfigStringListList::Create();
    TReadGuard guard(this);
    for (int n = 0;; ++n) {
        // The prefix is text, not a pattern: "Dev." must not match "DevX".
        const QRegularExpression re(QStringLiteral("^") + QRegularExpression::escape(iPrefix)
            + QString::number(n) + QStringLiteral("_(.*)"));
        Ref<TConfigStringList> section = Create();
        for (int i = 0; i < Strings().Count(); ++i) {
            const QRegularExpressionMatch m = re.match(Strings().Name(i));
            if (m.hasMatch())
                section->WriteString(m.captured(1), Strings().ValueFromIndex(i));
        }
        if (section->GetCount() == 0)
            break;
        result->Add(Ref<IInterface>(static_cast<IConfigValues*>(section.get())));
    }
    return Ref<IConfigValuesList>(result.get());
}

// ---- writers ------------------------------------------------------------------------

void TConfigStringList::WriteString(const QString& iKey, const QString& iValue)
{
    TModifyGuard guard(this);
    SetValue(iKey, iValue);
    if (iValue.isEmpty())
        Strings().Add(iKey + '=');
}

void TConfigStringList::WritePassword(const QString& iKey, const QString& iValue)
{
    WriteString(iKey, PasswordToText(iValue));
}

void TConfigStringList::WriteInteger(const QString& iKey, std::int32_t iValue)
{
    WriteString(iKey, QString::number(iValue));
}

void TConfigStringList::WriteFloat(const QString& iKey, double iValue)
{
    WriteString(iKey, FloatToText(iValue));
}

void TConfigStringList::WriteOnOff(const QString& iKey, bool iValue)
{
    WriteString(iKey, iValue ? QStringLiteral("on") : QStringLiteral("off"));
}

void TConfigStringList::WriteColor(const QString& iKey, TColor iValue)
{
    WriteString(iKey, ColorToText(iValue));
}

void TConfigStringList::WriteFont(
    const QString& iFontID, const TFontData& iFont, bool iIncludeColor)
{
    TModifyGuard guard(this);
    WriteString(iFontID + "FontName", iFont.Name);
    WriteInteger(iFontID + "FontSize", iFont.Size);
    WriteString(iFontID + "FontStyle", FontStyleToLetters(iFont.Style));
    if (iIncludeColor)
        WriteColor(iFontID + "FontColor", iFont.Color);
}

void TConfigStringList::WriteList(const QString& iKey, const Ref<IStrings>& iList)
{
    WriteStringArray(iKey, iList ? iList->ToStringArray() : QStringList());
}

void TConfigStringList::WriteStringArray(const QString& iKey, const QStringList& iValues)
{
    TModifyGuard guard(this);
    for (int i = 0; i < iValues.size(); ++i)
        WriteString(iKey + QString::number(i), iValues[i]);
    // Numbers an earlier, longer list left would come back on the next read.
    DeleteNumberedFrom(iKey, static_cast<int>(iValues.size()));
}

void TConfigStringList::WriteNameValueList(
    const QString& iKey1, const QString& iKey2, const Ref<IStrings>& iList)
{
    const QStringList lines = iList ? iList->ToStringArray() : QStringList();
    TModifyGuard guard(this);
    for (int i = 0; i < lines.size(); ++i) {
        WriteString(iKey1 + QString::number(i), NameOf(lines[i]));
        WriteString(iKey2 + QString::number(i), ValueOf(lines[i]));
    }
    for (int n = static_cast<int>(lines.size());; ++n) {
        const bool name = Find(iKey1 + QString::number(n)) >= 0;
        const bool value = Find(iKey2 + QString::number(n)) >= 0;
        if (!name && !value)
            break;
        DeleteKey(iKey1 + QString::number(n));
        DeleteKey(iKey2 + QString::number(n));
    }
}

void TConfigStringList::WriteValues(const QString& iPrefix, const Ref<IStrings>& iValues)
{
    const QStringList lines = iValues ? iValues->ToStringArray() : QStringList();
    TModifyGuard guard(this);
    for (const QString& line : lines)
        if (line.contains('='))
            WriteString(iPrefix + NameOf(line), ValueOf(line));
}

void TConfigStringList::WriteSubSection(
    const QString& iPrefix, const Ref<IConfigValuesList>& iValues)
{
    QList<QStringList> sections;
    if (iValues) {
        iValues->Lock();
        for (int k = 0; k < iValues->GetCount(); ++k) {
            Ref<IConfigValues> s = iValues->GetItem(k);
            sections.append(s ? s->ToStringArray() : QStringList());
        }
        iValues->Unlock();
    }
    TModifyGuard guard(this);
    QSet<QString> written;
    for (int k = 0; k < sections.size(); ++k) {
        for (const QString& line : sections[k]) {
            if (!line.contains('='))
                continue;
            const QString key = iPrefix + QString::number(k) + '_' + NameOf(line);
            SetValue(key, ValueOf(line));
            if (!ValueOf(line).isEmpty())
                written.insert(key.toLower());
        }
    }
    // Lines of sections, or keys of a section, that the list no longer has would come
    // back on the next read.
    const QRegularExpression numbered(
        QStringLiteral("^") + QRegularExpression::escape(iPrefix) + QStringLiteral("\\d+_"));
    for (int i = Strings().Count() - 1; i >= 0; --i) {
        const QString name = Strings().Name(i);
        if (numbered.match(name).hasMatch() && !written.contains(name.toLower()))
            Strings().Delete(i);
    }
}

void TConfigStringList::DeleteKey(const QString& iKey)
{
    TModifyGuard guard(this);
    const int idx = Find(iKey);
    if (idx >= 0)
        Strings().Delete(idx);
}

void TConfigStringList::Merge(const Ref<IStrings>& iOther)
{
    if (!iOther)
        return;
    const QStringList lines = iOther->ToStringArray();
    TModifyGuard guard(this);
    for (const QString& line : lines)
        if (line.contains('='))
            SetValue(NameOf(line), ValueOf(line));
}

Ref<IStrings> TConfigStringList::AsStrings()
{
    TReadGuard guard(this);
    return Ref<IStrings>(TStringsAdapter::CreateCloned(Strings()));
}

Ref<IConfigValues> TConfigStringList::This()
{
    return Ref<IConfigValues>(this);
}
