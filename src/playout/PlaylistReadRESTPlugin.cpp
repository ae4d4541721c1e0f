/*
 * Answers two GET routes with a playlist's saved content plus live playback data. The JSON route
 * is registered in the constructor through AddEndpoint, the XML route is matched by hand in
 * HandleRequestRaw. Both look up the playlist with Control, take its read lock, ask PlaybackInfo
 * for each entry and write the result through ApplyInfo, whose two callbacks hide whether a JSON
 * object or an XML node is filled. The lock has to span the saving and the live data, since the
 * two are matched by index.
 */
#include "playout/PlaylistReadRESTPlugin.h"

#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QRegularExpression>

namespace {

// Indexed by the playback state in PlaybackInfo, so the order must follow TPlaybackState up to
// pbsError; a state added in between needs its word at the same place.
const char* const kStateKeys[]
    = { "none", "buffered", "playing", "paused", "fading", "eof", "error" };

// The request's "filter": 0 when missing or not a number; a negative one fails.
std::uint32_t Filter(const Ref<IStrings>& iParameters)
{
    const std::int64_t filter
        = iParameters ? iParameters->GetValue(QStringLiteral("filter")).toLongLong() : 0;
    // 4294967295 is the largest value let through; without the check the cast below would keep
    // only the low 32 bits, so 4294967297 would act as filter 1.
    if (filter < 0 || filter > 0xFFFFFFFFll)
        throw ERangeError();
    return static_cast<std::uint32_t>(filter);
}

std::int32_t UpdateState(const Ref<IInterface>& iObject)
{
    const Ref<IUpdateObject> object = Supports<IUpdateObject>(iObject);
    return object ? object->GetUpdateState() : 0;
}

// Sets the live fields through iSet (name, text) and iSetNumber (name, number).
template <class TSetText, class TSetNumber>
void ApplyInfo(
    const TPlaylistReadRESTPlugin::TPlaybackInfo& iInfo, TSetText iSet, TSetNumber iSetNumber)
{
    iSet(QStringLiteral("State"), iInfo.StateText);
    iSet(QStringLiteral("Time"), iInfo.Time);
    // The -1 that TPlaybackInfo starts with means no player, so the field is left out; index 0 is
    // a real player.
    if (iInfo.PlayerIndex >= 0)
        iSetNumber(QStringLiteral("Player"), iInfo.PlayerIndex);
    // The position decides for all three fields, since PlaybackInfo fills in both ends even for an
    // entry that has no position.
    if (iInfo.PlaybackPosition >= 0) {
        iSet(QStringLiteral("PlaybackPosition"), FloatToStr3Dot(iInfo.PlaybackPosition));
        iSet(QStringLiteral("PlaybackEnd"), FloatToStr3Dot(iInfo.PlaybackEnd));
        iSet(QStringLiteral("DisplayEnd"), FloatToStr3Dot(iInfo.DisplayEnd));
    }
}

} // namespace

const TClassInfo& TPlaylistReadRESTPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPlaylistReadRESTPlugin, TBaseRESTPlugin>("TPlaylistReadRESTPlugin", {});
    return sInfo;
}

TPlaylistReadRESTPlugin::TPlaylistReadRESTPlugin(const Ref<IInstanceData>& iInstance)
    : TBaseRESTPlugin(iInstance)
{
    AddEndpoint("GET", R"(/playlist/(\d+)/content)", "Retrieve playlist content",
        [this](const TRESTRequest& iRequest, const Ref<IStrings>& iGroups) {
            const Ref<IPlaybackControl> control = Control(iGroups->GetItem(1));
            const std::uint32_t filter = Filter(iRequest.Parameters);
            // The scope gets a bare pointer; control is declared before it, so the reference
            // outlives the lock.
            TReadScope read(Supports<IUpdateObject>(control).get());
            const Ref<IPersistentObject> tree = control->Save(filter)->AsObject();
            const Ref<IPersistentArray> items = tree->FindOrCreateArray(QStringLiteral("Items"));
            // Entry i of the saved array is paired with item i of the control; the smaller count
            // keeps both accesses in range.
            const std::int32_t count
                = std::min<std::int32_t>(items->GetCount(), control->GetCount());
            for (std::int32_t i = 0; i < count; ++i) {
                const Ref<IPersistentObject> entry = items->GetItem(i)->AsObject();
                if (!entry)
                    continue;
                entry->SetNumber(QStringLiteral("Version"), UpdateState(control->GetItem(i)));
                ApplyInfo(
                    PlaybackInfo(*control, i),
                    [&](const QString& iName, const QString& iText) {
                        entry->SetString(iName, iText);
                    },
                    [&](const QString& iName, std::int32_t iNumber) {
                        entry->SetNumber(iName, iNumber);
                    });
            }
            return Ref<IPersistentStorage>(tree);
        });
}

TPlaylistReadRESTPlugin::~TPlaylistReadRESTPlugin() = default;

void TPlaylistReadRESTPlugin::HandleRequestRaw(
    const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse)
{
    // The point before "xml" stands for any character, as the route has always had it.
    static const QRegularExpression sPattern(QStringLiteral(R"(^/playlist/(\d+)/content.xml$)"));
    // A request with another method or path returns with oResponse untouched.
    if (iRequest.Method != QStringLiteral("GET"))
        return;
    const QRegularExpressionMatch match = sPattern.match(iRequest.Document);
    if (!match.hasMatch())
        return;
    const Ref<ISXMLDocument> document = CreateXMLDoc();
    const Ref<IPlaybackControl> control = Control(match.captured(1));
    TReadScope read(Supports<IUpdateObject>(control).get());
    const Ref<ISXMLNode> root = document->CreateElement(QStringLiteral("Playlist"));
    const QString version = QString::number(UpdateState(control));
    root->SetAttribute(QStringLiteral("Version"), version);
    for (std::int32_t i = 0; i < control->GetCount(); ++i) {
        const Ref<ISXMLNode> node
            = control->GetItem(i)->SaveAsXML(document, Filter(iRequest.Parameters));
        node->SetAttribute(QStringLiteral("Version"), version);
        ApplyInfo(
            PlaybackInfo(*control, i),
            [&](const QString& iName, const QString& iText) { node->SetAttribute(iName, iText); },
            [&](const QString& iName, std::int32_t iNumber) {
                node->SetAttribute(iName, QString::number(iNumber));
            });
        root->AppendChild(node);
    }
    document->SetDocumentElement(root);
    SetXMLResponse(oResponse, document);
}

Ref<IPlaybackControl> TPlaylistReadRESTPlugin::Control(const QString& iNumber) const
{
    const Ref<IPlayoutEngine> engine = GetPlayoutEngine(fInstance);
    bool ok = false;
    // The routes let only digits through, but a number such as 99999999999 does not fit into 32
    // bits; toInt then clears ok, and the request fails instead of reaching a wrong playlist.
    const std::int32_t number = iNumber.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(iNumber));
    return engine->GetPlaybackControl(number);
}

TPlaylistReadRESTPlugin::TPlaybackInfo TPlaylistReadRESTPlugin::PlaybackInfo(
    IPlaybackControl& iControl, std::int32_t iIndex)
{
    TPlaybackInfo info;
    const Ref<IPlaylistItem> item = iControl.GetItem(iIndex);
    const Ref<IPlaylistItemMetadata> metadata = iControl.GetMetadata(iIndex);
    double position = -1;
    // The call also fills in the player index and the position; both start at -1, which ApplyInfo
    // takes as absent.
    const TPlaybackState state = iControl.GetItemPlaybackState(iIndex, info.PlayerIndex, position);
    info.State = state;
    info.PlaybackPosition = position;
    info.PlaybackEnd = item->GetEffectivePlaybackEnd();
    info.DisplayEnd = item->GetEffectiveDisplayEnd();

    // An entry without metadata counts as normal, so the played branch below can use metadata
    // without a null test.
    const TPlaylistItemState itemState = metadata ? metadata->GetState() : pisNormal;
    if (itemState == pisPlayed) {
        info.StateText = QStringLiteral("played");
        info.Time = FormatDateTime(QStringLiteral("tt"), metadata->GetStartTime(sttReal));
    } else if (itemState == pisSkipped) {
        info.StateText = QStringLiteral("skipped");
    } else {
        // A state beyond pbsError has no word in the table and is reported as pbsNone, which keeps
        // the index inside the array.
        info.StateText = QString::fromLatin1(kStateKeys[state <= pbsError ? state : pbsNone]);
        const bool error = metadata && metadata->GetStatusFlags().Contains(pisfError);
        if (item->GetTiming() != timExcluded && !error && metadata) {
            const TDateTime start = metadata->GetStartTime(sttCalculated);
            // A negative start counts as not known and leaves Time empty.
            if (start >= 0)
                info.Time = FormatDateTime(QStringLiteral("tt"), start);
        }
    }
    return info;
}
