#pragma once

// The parts of a "multipart/form-data" body (RFC 7578): each part's field name, the file
// name its Content-Disposition gives, its content type and where its data lies in the
// body. A body that does not end with the closing boundary (a client that stopped in the
// middle) is refused as a whole, so that no part of a cut-off upload is taken for complete.

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

struct TFormDataPart {
    QString Name;
    QString FileName;
    QByteArray ContentType;
    // The data: iBody.mid(Offset, Length).
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
};

// The boundary parameter of a Content-Type header; empty when it is not multipart/form-data
// or names none.
QByteArray FormDataBoundary(const QByteArray& iContentType);

// The parts in their order; nothing when the body is not well formed.
std::optional<QList<TFormDataPart>> ParseFormData(
    const QByteArray& iBody, const QByteArray& iBoundary);
