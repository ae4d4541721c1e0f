// What a database server answers the program's database client: a server on the loopback
// address answers each request in turn with the next part of the input (parts end at a
// zero byte; a part that begins with "!" is a refusal, status 409), and the client's
// access object reads the database (configuration, stations, storages) and then the
// folders, a folder's items, items by ID, the whole library, a slot's playlist and its
// attributes from them, as the library browsers and the playlist windows ask for them.

#include "FuzzInput.h"
#include "FuzzPeer.h"
#include "FuzzWorld.h"

#include "db/DBClientAccess.h"
#include "db/intf/DBTypes.h"
#include "platform/net/NetError.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QList>

#include <atomic>
#include <thread>

namespace {

// Answers every request on its own connection with the next part, until stopped.
class TFuzzServer {
public:
    explicit TFuzzServer(QList<QByteArray> iParts)
        : fParts(std::move(iParts))
        , fThread([this] { Run(); })
    {
    }
    ~TFuzzServer()
    {
        fStop.store(true);
        fThread.join();
    }
    TFuzzServer(const TFuzzServer&) = delete;
    TFuzzServer& operator=(const TFuzzServer&) = delete;

    std::uint16_t Port() const { return Listener().Port(); }

private:
    static const fuzz::TFuzzListener& Listener()
    {
        static const fuzz::TFuzzListener sListener;
        return sListener;
    }
    void Run()
    {
        qsizetype next = 0;
        while (!fStop.load()) {
            const int connection = Listener().Accept(20);
            if (connection < 0)
                continue;
            if (!ReadRequest(connection)) {
                close(connection);
                continue;
            }
            QByteArray part = fParts.isEmpty() ? QByteArray("null") : fParts[next];
            next = fParts.isEmpty() ? 0 : (next + 1) % fParts.size();
            const bool refused = part.startsWith('!');
            if (refused)
                part.remove(0, 1);
            const QByteArray head
                = QByteArray(refused ? "HTTP/1.1 409 Conflict" : "HTTP/1.1 200 OK")
                + "\r\nContent-Type: application/json\r\nContent-Length: "
                + QByteArray::number(part.size()) + "\r\nConnection: close\r\n\r\n";
            // The answer, then the client hangs up (it asks for the connection's end).
            fuzz::TFuzzPeer(connection, head + part).AwaitClose();
        }
    }
    // Reads the request's head and body; false when the client went away first.
    bool ReadRequest(int iConnection)
    {
        QByteArray request;
        qsizetype bodyStart = -1;
        qsizetype length = 0;
        char buffer[8192];
        for (;;) {
            if (bodyStart >= 0 && request.size() >= bodyStart + length)
                return true;
            pollfd fd { iConnection, POLLIN, 0 };
            if (poll(&fd, 1, 5000) <= 0)
                return false;
            const ssize_t count = recv(iConnection, buffer, sizeof buffer, 0);
            if (count <= 0)
                return false;
            request.append(buffer, count);
            if (bodyStart < 0 && (bodyStart = request.indexOf("\r\n\r\n")) >= 0) {
                bodyStart += 4;
                const QByteArray head = request.left(bodyStart).toLower();
                const qsizetype at = head.indexOf("\r\ncontent-length:");
                if (at >= 0)
                    length = head.mid(at + 17, head.indexOf('\r', at + 2) - at - 17)
                                 .trimmed()
                                 .toLongLong();
            }
        }
    }

    QList<QByteArray> fParts;
    std::atomic<bool> fStop { false };
    std::thread fThread;
};

// A call's answer: the database's error, or the HTTP client's.
template <class TCall> void Ask(TCall iCall)
{
    fuzz::Expecting<ENetError>([&] { fuzz::Expecting(iCall); });
}

void Browse(const Ref<IInstanceData>& iInstance, std::uint16_t iPort)
{
    TDBAccessConfig config;
    config.DatabaseCaption = QStringLiteral("Fuzz");
    config.DefaultStation = QStringLiteral("1");
    Ref<TDBClientAccess> access(NewObject<TDBClientAccess>(iInstance, std::move(config), true,
        TDBAuthData::NewCredentials(QStringLiteral("user"), QStringLiteral("secret")),
        QStringLiteral("http://127.0.0.1:%1").arg(iPort), TAudioQualityMapping {}));
    access->GetStorages();
    access->GetStandardAttributes();
    Ask([&] { access->GetFolders(QString())->GetCount(); });
    Ask([&] { access->GetFolderContent(QStringLiteral("1"))->GetCount(); });
    Ask([&] { access->CreatePlaylistItem(QStringLiteral("7"), false); });
    Ask([&] {
        access->CreatePlaylistItemMulti(
            { QStringLiteral("7"), QStringLiteral("8") }, true, nullptr);
    });
    Ask([&] { access->CreatePlaylistItemAll(false, nullptr); });
    Ask([&] {
        Ref<IPlaylistVersionInfo> version;
        access->GetPlaylist(EncodeDateTime(2026, 3, 29, 6), QString(), 0, version);
    });
    Ask([&] { access->GetPlaylistAttributes(QString(), EncodeDateTime(2026, 3, 29, 6)); });
    Ask([&] { access->GetSubPlaylists(); });
    Ask([&] { access->GetAllConfigValues(); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static fuzz::TFuzzWorld sWorld;
    TFuzzServer server(fuzz::Bytes(iData, iSize).split('\0'));
    // Reading the database fails as a call does.
    Ask([&] { Browse(sWorld.Instance, server.Port()); });
    return 0;
}
