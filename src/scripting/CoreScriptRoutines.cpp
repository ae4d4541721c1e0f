#include "scripting/CoreScriptRoutines.h"

#include "core/Exception.h"
#include "core/TextRoutines.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QFile>

#include <memory>

namespace corescript {

namespace {

    // The bounds of one match: steps of the matcher, nested backtracking, heap in KiB.
    constexpr std::uint32_t kMatchLimit = 1'000'000;
    constexpr std::uint32_t kDepthLimit = 10'000;
    constexpr std::uint32_t kHeapLimitKiB = 20'000;

    QString PcreMessage(int iCode)
    {
        PCRE2_UCHAR buffer[256];
        if (pcre2_get_error_message(iCode, buffer, sizeof buffer) < 0)
            return QStringLiteral("error %1").arg(iCode);
        return QString::fromUtf8(reinterpret_cast<const char*>(buffer));
    }

} // namespace

QString URLEncode(const QByteArray& iBytes)
{
    return URLEncodeBytes(iBytes);
}

QString IntToHex(std::int64_t iValue, int iDigits)
{
    QString text = QString::number(static_cast<std::uint64_t>(iValue), 16).toUpper();
    if (text.size() < iDigits)
        text = QString(iDigits - text.size(), u'0') + text;
    return text;
}

QString ExtractFileName(const QString& iFileName)
{
    const qsizetype at = std::max(
        { iFileName.lastIndexOf(u'/'), iFileName.lastIndexOf(u'\\'), iFileName.lastIndexOf(u':') });
    return iFileName.mid(at + 1);
}

bool RegexMatch(const QString& iPattern, const QString& iText, QStringList& oGroups)
{
    oGroups.clear();
    const QByteArray pattern = iPattern.toUtf8();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code(
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.constData()), PCRE2_SIZE(pattern.size()),
            PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &errorCode, &errorOffset, nullptr),
        pcre2_code_free);
    if (!code)
        throw Exception(QStringLiteral("Invalid regular expression at %1: %2")
                            .arg(errorOffset)
                            .arg(PcreMessage(errorCode)));
    std::unique_ptr<pcre2_match_context, decltype(&pcre2_match_context_free)> context(
        pcre2_match_context_create(nullptr), pcre2_match_context_free);
    std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr), pcre2_match_data_free);
    if (!context || !match)
        throw Exception(QStringLiteral("Out of memory for a regular expression"));
    pcre2_set_match_limit(context.get(), kMatchLimit);
    pcre2_set_depth_limit(context.get(), kDepthLimit);
    pcre2_set_heap_limit(context.get(), kHeapLimitKiB);

    const QByteArray text = iText.toUtf8();
    const int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.constData()),
        PCRE2_SIZE(text.size()), 0, 0, match.get(), context.get());
    if (rc == PCRE2_ERROR_NOMATCH)
        return false;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT)
        throw Exception(QStringLiteral("The regular expression needs too much work to match: %1")
                            .arg(PcreMessage(rc)));
    if (rc < 0)
        throw Exception(QStringLiteral("The regular expression failed: %1").arg(PcreMessage(rc)));
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(match.get());
    for (int i = 0; i < rc; ++i) {
        const PCRE2_SIZE start = offsets[2 * i], end = offsets[2 * i + 1];
        oGroups.append(start == PCRE2_UNSET
                ? QString()
                : QString::fromUtf8(text.constData() + start, qsizetype(end - start)));
    }
    return true;
}

QString SizeText(std::uint64_t iBytes)
{
    static const char* const kUnits[] = { "bytes", "KB", "MB", "GB", "TB", "PB" };
    double value = static_cast<double>(iBytes);
    int unit = 0;
    while (value >= 1024.0 && unit < 5) {
        value /= 1024.0;
        ++unit;
    }
    if (unit == 0)
        return QStringLiteral("%1 bytes").arg(iBytes);
    return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QString::fromLatin1(kUnits[unit]));
}

QString AllocatedMemoryText()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:")) {
                const QList<QByteArray> parts = line.simplified().split(' ');
                if (parts.size() >= 2)
                    return SizeText(parts[1].toULongLong() * 1024);
            }
    return QStringLiteral("unknown");
}

QString LargestFreeBlockText()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    std::uint64_t previousEnd = 0x10000, largest = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype dash = line.indexOf('-'), blank = line.indexOf(' ');
        if (dash <= 0 || blank <= dash)
            continue;
        const std::uint64_t start = line.left(dash).toULongLong(nullptr, 16);
        const std::uint64_t end = line.mid(dash + 1, blank - dash - 1).toULongLong(nullptr, 16);
        if (start > previousEnd)
            largest = std::max(largest, start - previousEnd);
        previousEnd = std::max(previousEnd, end);
    }
    return SizeText(largest);
}

} // namespace corescript
