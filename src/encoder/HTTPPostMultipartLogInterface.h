#pragma once

// THTTPPostMultipartLogInterface ("HTTPPOSTMultipart", "HTTP POST (multipart/form-data)"):
// the parameters as the parts of a multipart/form-data POST to the base URL. A parameter
// whose whole value is "%ALBUMART" becomes a file part with the picture embedded in the
// played file ("albumart.jpg", "albumart.png" or "albumart.dat" by its type), or no part
// when the item is no file item or its file holds none; every other value is expanded into
// a text part (charset "UTF-8", or none with "UTF8Encoding" off and the text in the ANSI
// code page).
//
// The texts are expanded on the logging thread; the picture is read and the body posted on
// a background task, so a large file or a slow service holds up neither the logger nor the
// outputs after this one. A failure is logged once per outage, as for the other web
// outputs.

#include "encoder/BaseHTTPLogInterface.h"

#include <vector>

class IPlaylistItem;

class THTTPPostMultipartLogInterface : public TBaseHTTPLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseHTTPLogInterface::TBaseHTTPLogInterface;

    // One part: a text, or the album art of the item (read when the body is built).
    struct TPart {
        QString Name;
        bool AlbumArt = false;
        QByteArray Text;
    };
    // The body and its boundary; reads the item's picture where a part asks for it.
    static QByteArray BuildBody(const std::vector<TPart>& iParts,
        const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        const QByteArray& iCharset, const QByteArray& iBoundary);

protected:
    ~THTTPPostMultipartLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;
};
