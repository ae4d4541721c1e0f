/*
 * Splits a multipart/form-data body into its parts without copying their contents.
 * FormDataBoundary takes the boundary from the request's Content-Type, and ParseFormData walks the
 * body from delimiter to delimiter with it. Each part records its names, its type and the position
 * of its data, so the body must be kept for as long as the parts are used. Malformed input gives
 * no list at all, not a partial one.
 */
#include "db/server/MultipartFormData.h"

namespace {

// The value of a parameter of a header ("name" in `form-data; name="file"`), quotes
// taken off; nothing when it is not there.
std::optional<QByteArray> HeaderParameter(const QByteArray& iHeader, const QByteArray& iName)
{
    const QList<QByteArray> pieces = iHeader.split(';');
    // Piece 0 is the header's main value, such as "form-data", and not a parameter.
    for (int i = 1; i < pieces.size(); ++i) {
        const QByteArray piece = pieces[i].trimmed();
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0 || piece.left(equals).trimmed().compare(iName, Qt::CaseInsensitive) != 0)
            continue;
        QByteArray value = piece.mid(equals + 1).trimmed();
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2).replace("\\\"", "\"");
        return value;
    }
    return std::nullopt;
}

} // namespace

QByteArray FormDataBoundary(const QByteArray& iContentType)
{
    // Another media type and a missing boundary both give an empty result, which ParseFormData
    // rejects.
    const QByteArray type = iContentType.split(';').value(0).trimmed();
    if (type.compare("multipart/form-data", Qt::CaseInsensitive) != 0)
        return {};
    return HeaderParameter(iContentType, "boundary").value_or(QByteArray());
}

std::optional<QList<TFormDataPart>> ParseFormData(
    const QByteArray& iBody, const QByteArray& iBoundary)
{
    if (iBoundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + iBoundary;
    // The CR LF before a delimiter belongs to the delimiter, so it is not counted as part of the
    // data.
    const QByteArray separator = "\r\n" + delimiter;
    // The first delimiter may follow a preamble.
    qsizetype position = iBody.startsWith(delimiter) ? 0 : iBody.indexOf(separator);
    if (position < 0)
        return std::nullopt;
    // With boundary "XY", a body starting "--XY" continues at 4; after the preamble "hi" the
    // separator is found at 2 and parsing continues at 8.
    position += iBody.startsWith(delimiter) && position == 0 ? delimiter.size() : separator.size();
    QList<TFormDataPart> parts;
    // Each round starts with position just past a delimiter.
    for (;;) {
        // After a delimiter: "--" closes the body, CR LF starts a part.
        if (iBody.mid(position, 2) == "--")
            return parts;
        while (position < iBody.size() && (iBody[position] == ' ' || iBody[position] == '\t'))
            ++position;
        if (iBody.mid(position, 2) != "\r\n")
            return std::nullopt;
        position += 2;
        const qsizetype headersEnd = iBody.indexOf("\r\n\r\n", position);
        // A part without headers starts with the blank line itself. This case must win over
        // headersEnd, which could then point into the data or a later part.
        const qsizetype blank = iBody.mid(position, 2) == "\r\n" ? position : -1;
        if (headersEnd < 0 && blank < 0)
            return std::nullopt;
        TFormDataPart part;
        // Skips the lone CR LF of a part without headers, or the four bytes that end a header
        // block.
        const qsizetype dataStart = blank >= 0 ? blank + 2 : headersEnd + 4;
        if (blank < 0) {
            // Splitting at LF leaves a CR on the lines, which trimmed removes. Lines without a
            // colon are ignored.
            for (const QByteArray& line : iBody.mid(position, headersEnd - position).split('\n')) {
                const QByteArray header = line.trimmed();
                const qsizetype colon = header.indexOf(':');
                if (colon < 0)
                    continue;
                const QByteArray name = header.left(colon).trimmed();
                const QByteArray value = header.mid(colon + 1).trimmed();
                if (name.compare("Content-Disposition", Qt::CaseInsensitive) == 0) {
                    // A missing parameter and an empty one both end as empty text.
                    part.Name = QString::fromUtf8(HeaderParameter(value, "name").value_or(""));
                    part.FileName
                        = QString::fromUtf8(HeaderParameter(value, "filename").value_or(""));
                } else if (name.compare("Content-Type", Qt::CaseInsensitive) == 0) {
                    part.ContentType = value;
                }
            }
        }
        const qsizetype dataEnd = iBody.indexOf(separator, dataStart);
        // Data without a following delimiter means a body cut short, and the parts found so far
        // are dropped too.
        if (dataEnd < 0)
            return std::nullopt;
        // Offset counts from the start of iBody. Data "abc" before the separator gives Length 3; a
        // separator right at dataStart gives an empty part.
        part.Offset = dataStart;
        part.Length = dataEnd - dataStart;
        parts.append(part);
        position = dataEnd + separator.size();
    }
}
