// Upload bodies as clients send them to the database server: the content type's boundary
// (the first line of the input) and the multipart body (the rest). Every part the parser
// answers must lie inside the body.

#include "FuzzInput.h"

#include "db/server/MultipartFormData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    const QByteArray input = fuzz::Bytes(iData, iSize);
    const qsizetype end = input.indexOf('\n');
    const QByteArray contentType = end < 0 ? input : input.left(end);
    const QByteArray body = end < 0 ? QByteArray() : input.mid(end + 1);
    const std::optional<QList<TFormDataPart>> parts
        = ParseFormData(body, FormDataBoundary(contentType));
    if (!parts)
        return 0;
    for (const TFormDataPart& part : *parts)
        if (part.Offset < 0 || part.Length < 0 || part.Offset + part.Length > body.size())
            std::abort();
    return 0;
}
