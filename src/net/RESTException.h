#pragma once

// ERESTException: a failure that the REST server answers with its own status: the code,
// the status line's reason text (the message) and the reply body (the message when no
// content is given).

#include "core/Exception.h"

class ERESTException : public Exception {
public:
    ERESTException(int iCode, const QString& iErrorMessage, const QString& iContent = {})
        : Exception(iErrorMessage)
        , fCode(iCode)
        , fContent(iContent.isEmpty() ? iErrorMessage : iContent)
    {
    }
    int Code() const { return fCode; }
    const QString& Content() const { return fContent; }

private:
    int fCode;
    QString fContent;
};
