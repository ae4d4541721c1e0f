#pragma once

// The answers of GET "/items" as the database server asks for them (TDBRequest's
// AnswerAsText) must be, as text, those of the tree the program's own callers get: a request
// of the route tests runs both ways and compares them byte for byte.

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "db/intf/DatabaseIntf.h"

#include <gtest/gtest.h>

// A request of station 1 with no parameters.
inline TDBRequest StationRequest(
    const QString& iMethod, const QString& iPath, const Ref<IPersistentStorage>& iUpload = {})
{
    TDBRequest r;
    r.Method = iMethod;
    r.Document = iPath;
    r.Station = QStringLiteral("1");
    r.UploadDocument = iUpload;
    r.Parameters = CreateStrings();
    return r;
}

inline Ref<IPersistentStorage> ProcessComparingText(IDBBackend& ioBackend, TDBRequest iRequest)
{
    iRequest.AnswerAsText = false;
    Ref<IPersistentStorage> tree = ioBackend.ProcessRequest(iRequest, nullptr);
    if (iRequest.Method == QLatin1String("GET") && iRequest.Document == QLatin1String("/items")) {
        iRequest.AnswerAsText = true;
        const QByteArray text
            = PersistentStorageToJSONUtf8(ioBackend.ProcessRequest(iRequest, nullptr), true);
        EXPECT_EQ(text.toStdString(), PersistentStorageToJSONUtf8(tree, true).toStdString())
            << "GET /items "
            << (iRequest.Parameters ? iRequest.Parameters->GetCommaText().toStdString() : "");
    }
    return tree;
}
