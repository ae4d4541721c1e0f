#pragma once

// The root of every failure the system raises. Messages are English; texts shown to
// users pass through the translation call first.

#include <QString>

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(const QString& iMessage)
        : fMessage(iMessage)
        , fUtf8(iMessage.toStdString())
    {
    }

    const QString& Message() const noexcept { return fMessage; }
    const char* what() const noexcept override { return fUtf8.c_str(); }

private:
    QString fMessage;
    std::string fUtf8;
};
