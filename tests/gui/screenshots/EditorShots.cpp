/*
 * Builds the editor windows and item dialog pages to be pictured, on items whose contents are made
 * up here. SongSamples computes a song, WriteShotSong stores it as a WAV file, and SongItem wraps
 * that file in an item with markers; PageItem instead makes an item whose path is mere text, for
 * pages that show properties. For the waveform views ShowPeaks has to run before the item is set,
 * because it installs the analyzer the display is to use. The pages that need a factory with
 * registered pages and editors share one long-lived instance. The widgets are returned without a
 * parent, so the caller owns them.
 */
#include "EditorShots.h"

#include "../../audio/MetadataTestSupport.h"
#include "../GuiFixture.h"
#include "core/InstanceDataIntf.h"
#include "support/FactoryStub.h"
#include "support/TestSupport.h"

#include "gui/editors/AttributesEditPlaylistItemPageForm.h"
#include "gui/editors/CartwallPageEditPlaylistItemPageForm.h"
#include "gui/editors/CueEditorEditPlaylistItemPageForm.h"
#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditPlaylistItemPages.h"
#include "gui/editors/FileEditPlaylistItemPageForm.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"
#include "gui/editors/GraphicalCueEditorForm.h"
#include "gui/editors/LiveFeedEditPlaylistItemPageForm.h"
#include "gui/editors/MediaEditorClasses.h"
#include "gui/editors/StreamEditPlaylistItemPageForm.h"
#include "gui/editors/TextCueEditorForm.h"
#include "gui/editors/WaveformDisplay.h"

#include "audio/BassPeakAnalyzer.h"
#include "playlist/CartwallPagePlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/FiniteLiveFeedPlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/TrackCueDataItem.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
// The length of the generated samples, the duration of the items on that file and the scale of the
// peaks all come from this value. A shorter song would also need the markers in SongItem moved,
// the last of which stands at 39.
constexpr double kSeconds = 40;

// Gives the lowest iBytes bytes of the value, least significant first, as WAV headers store
// numbers. LE(44100, 4) is 0xAC44 and becomes 44 AC 00 00.
QByteArray LE(std::uint32_t iValue, int iBytes)
{
    QByteArray bytes;
    for (int i = 0; i < iBytes; ++i)
        bytes.append(static_cast<char>((iValue >> (8 * i)) & 0xFF));
    return bytes;
}

// Stereo float samples of a short song: a soft intro, a beat with a melody, a quieter
// breakdown and a last chorus that dies away.
std::vector<float> SongSamples()
{
    // 40 s at 44100 Hz make 1,764,000 frames, and two interleaved channels make 3,528,000 floats.
    const auto frames = static_cast<std::size_t>(kSeconds * kRate);
    std::vector<float> samples(frames * 2);
    // Pitches in Hz over one octave from 220 to 440. The melody holds indices into this table, so
    // its values have to stay between 0 and 7.
    const double scale[] = { 220, 247, 277, 294, 330, 370, 415, 440 };
    const int melody[] = { 0, 2, 4, 7, 5, 4, 2, 4, 0, 4, 5, 7, 6, 4, 2, 1 };
    // A fixed start value makes the noise, and with it the pictured waveform, the same on each
    // run. The unsigned arithmetic below wraps around by definition.
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double beat = std::fmod(t, 0.5);
        // A note lasts half a second and the melody repeats after 16 notes, or 8 s. At t = 9.2 the
        // note is 18, 18 % 16 is 2, melody[2] is 4, and the pitch is 330 Hz.
        const auto note = static_cast<int>(t / 0.5);
        const double frequency = scale[melody[note % 16]];
        const double tone = 0.6 * std::sin(2 * std::numbers::pi * frequency * t)
            + 0.25 * std::sin(4 * std::numbers::pi * frequency * t);
        // The 55 Hz thump restarts with each half-second beat, because beat falls back to zero
        // there. After 0.09 s its envelope is down to about 37 percent.
        const double kick = std::sin(2 * std::numbers::pi * 55 * beat) * std::exp(-beat / 0.09);
        noise = noise * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, so the quotient lies in [0, 1) and the result in [-1,
        // 1).
        const double white = static_cast<double>(noise >> 8) / double(1 << 24) * 2 - 1;
        // The quarter-second shift places the hat between the kicks: at t = 0.25 the sum is 0.5,
        // the remainder is 0 and the burst starts.
        const double offbeat = std::fmod(t + 0.25, 0.5);
        const double hat = white * std::exp(-offbeat / 0.025);
        double level = 1;
        double drums = 1;
        if (t < 4) {
            // The intro rises from 0.15 at the start to nearly 0.55 just before 4 s, without
            // drums; then the level jumps to 1.
            level = 0.15 + 0.1 * t;
            drums = 0;
        } else if (t >= 22 && t < 27) {
            // The envelope dip and the track marker in SongItem are placed around these five
            // seconds, so the three should move together.
            level = 0.35;
            drums = 0.2;
        } else if (t >= 34) {
            // A straight fade over the last 6 s: 1 at 34 s, 0.5 at 37 s, and close to 0 at the
            // end. The lower bound keeps the level from turning negative.
            level = std::max(0.0, 1 - (t - 34) / 6);
        }
        // The weights leave headroom. The tone stays within 0.85, so the left channel reaches at
        // most 0.35 * 0.85 + 0.45 + 0.15, about 0.90, and the right about 0.91, below full scale.
        const double left = level * (0.35 * tone + drums * (0.45 * kick + 0.15 * hat));
        const double right = level * (0.3 * tone + drums * (0.45 * kick + 0.2 * hat));
        samples[2 * i] = static_cast<float>(left);
        samples[2 * i + 1] = static_cast<float>(right);
    }
    return samples;
}

} // namespace

void WriteShotSong(const QString& iPath)
{
    const std::vector<float> samples = SongSamples();
    // Four bytes a sample give 14,112,000 bytes here, well inside the 32-bit size fields of the
    // header.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 4);
    // The header takes 44 bytes, and the first size counts what follows it, hence 36 plus the
    // data. Format 3 stands for float samples; a stereo frame has 8 bytes, which gives the byte
    // rate kRate * 8 and the block size 8. These fields have to change together with the sample
    // layout.
    QByteArray bytes = "RIFF" + LE(36 + dataBytes, 4) + "WAVE" + "fmt " + LE(16, 4) + LE(3, 2)
        + LE(2, 2) + LE(kRate, 4) + LE(kRate * 8, 4) + LE(8, 2) + LE(32, 2) + "data"
        + LE(dataBytes, 4);
    // The floats are copied as they lie in memory, which is the byte order of the file on a
    // little-endian machine.
    bytes.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    QFile file(iPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

namespace {

// The song of the shots as a file item with cue markers, fades, a volume envelope dip and
// a track marker; the file is written once.
Ref<TTestFileItem> SongItem(const Ref<IInstanceData>& iInstance)
{
    // Being static, the folder outlives the items that name its file, and later calls find the
    // song already written instead of computing it again.
    static testsupport::TempDir folder;
    const QString path = folder.File(QStringLiteral("Golden Hour.wav"));
    if (!QFile::exists(path))
        WriteShotSong(path);
    // The test file item reads its file itself: the shot's instance has no file manager.
    Ref<TTestFileItem> item(NewObject<TTestFileItem>(iInstance));
    item->SetFilename(path);
    item->SetTitle(QStringLiteral("Golden Hour"));
    item->SetArtist(QStringLiteral("The Evening Band"));
    item->SetDuration(kSeconds);
    item->SetCuePosition(ptCueIn, 0.6);
    item->SetCuePosition(ptFadeIn, 3.5);
    item->SetCuePosition(ptRamp1, 7);
    item->SetCuePosition(ptHookIn, 12);
    item->SetCuePosition(ptOutro, 30);
    item->SetCuePosition(ptStartNext, -3.5);
    item->SetCuePosition(ptFadeOut, 33);
    item->SetCuePosition(ptCueOut, 39);
    item->SetFadeDuration(4);
    // The volume falls from 0 at 21 s to -8 at 22.5 s, stays there until 26 s and is back at 0 at
    // 27.5 s, so the dip lies over the quiet part of the song.
    const Ref<IEnvelope> envelope = item->GetVolumeEnvelope();
    envelope->AddPoint(21, 0);
    envelope->AddPoint(22.5, -8);
    envelope->AddPoint(26, -8);
    envelope->AddPoint(27.5, 0);
    // Placed at 22 s, where SongSamples starts the breakdown it is named after.
    Ref<TTrackCueDataItem> track(NewObject<TTrackCueDataItem>(iInstance, 22));
    track->SetTitle(QStringLiteral("Breakdown"));
    item->GetCueData()->Add(Ref<IInterface>(static_cast<ICueDataItem*>(track.get())));
    return item;
}

// The display shows the song's peaks, computed before the shot as a display shows them
// once its analyzer has read the file.
void ShowPeaks(TWaveformDisplay* iDisplay, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, int iWidth)
{
    Ref<TBassPeakAnalyzer> analyzer(NewObject<TBassPeakAnalyzer>(iInstance));
    analyzer->Initialize(iItem);
    // The maker ignores the item it is asked about and hands out the one analyzer that has already
    // been started. The captured reference keeps that analyzer alive as long as the maker exists.
    iDisplay->Presenter().SetAnalyzerMaker(
        [analyzer](const Ref<IPlaylistItem>&) { return Ref<IPeakAnalyzer>(analyzer.get()); });
    // One peak for each pixel column, so iWidth should match the width the display will have.
    TSingleArray peaks(static_cast<std::size_t>(iWidth));
    testsupport::WaitFor(
        [&] {
            QApplication::processEvents();
            // The second argument is the scale in pixels per second: 900 pixels over 40 s give
            // 22.5. The wait ends once the analyzer can fill the whole width, or after 30 s.
            return analyzer->GetData(0, iWidth / kSeconds, peaks);
        },
        std::chrono::seconds(30));
}

} // namespace

QWidget* MakeWaveformShot(const Ref<IInstanceData>& iInstance)
{
    // The temporary from SongItem lives until the end of this statement, so the new reference
    // takes hold before the old one lets go.
    const Ref<IPlaylistItem> item(SongItem(iInstance).get());
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Waveform"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* display = new TWaveformDisplay(window, iInstance);
    layout->addWidget(display);
    window->resize(900, 220);
    ShowPeaks(display, iInstance, item, 900);
    // A constant answer stands in for a player, so the play position is drawn at 14.5 s in each
    // picture.
    display->Presenter().OnGetPosition = [] { return 14.5; };
    display->SetItem(item);
    display->setFocus();
    return window;
}

QWidget* MakeCueEditorShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IPlaylistItem> item(SongItem(iInstance).get());
    // The top panel at its designed height, whatever the text editor's shot left behind.
    iInstance->GetConfig()->WriteInteger(QStringLiteral("preferences"), QStringLiteral("CueEditor"),
        QStringLiteral("TopPanelHeight"), 191);
    auto* editor = new TGraphicalCueEditorForm(nullptr, iInstance);
    editor->resize(900, 640);
    ShowPeaks(editor->WaveformDisplay(), iInstance, item, 900);
    editor->SetItem(item);
    // Nothing plays: the editor stands at its stored start position.
    editor->Presenter().SetPosition(14.5);
    // SongItem has put this marker at 12 s, so there is something to select; the item has to be
    // set first.
    editor->Presenter().SelectCueMarker(ptHookIn);
    return editor;
}

QWidget* MakeTextCueEditorShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IPlaylistItem> item(SongItem(iInstance).get());
    auto* editor = new TTextCueEditorForm(nullptr, iInstance);
    editor->resize(900, 560);
    editor->SetItem(item);
    editor->tbPlaybackPosition->setValue(365);
    editor->Presenter().SelectCueMarker(ptOutro);
    return editor;
}

namespace {

// An item with most properties filled in, so that the pages have something to show. Its path need
// not exist; MakeItemDialogShot replaces it with a real file.
Ref<IPlaylistItem> PageItem(const Ref<IInstanceData>& iInstance)
{
    Ref<TFilePlaylistItem> item(NewObject<TFilePlaylistItem>(iInstance));
    item->SetFilename(QStringLiteral("/music/Golden Hour.mp3"));
    item->SetTitle(QStringLiteral("Golden Hour"));
    item->SetArtist(QStringLiteral("The Evening Band"));
    item->SetDuration(223.4);
    item->SetEndType(QStringLiteral("Fade"));
    item->SetItemType(pitMusic);
    item->SetComment(QStringLiteral("Radio edit, new for the summer rotation."));
    item->SetDatabaseID(QStringLiteral("10342"));
    item->SetExternalID(QStringLiteral("GH-2026-07"));
    item->SetColor(0x3CB371);
    QImage icon(64, 64, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the area around the disc has to be cleared first.
    icon.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved. Both circles are centred on
        // (32, 32): the disc spans 4 to 60 and the hole 24 to 40.
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0xE6, 0x7E, 0x22));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(4, 4, 56, 56);
        painter.setBrush(Qt::white);
        painter.drawEllipse(24, 24, 16, 16);
    }
    QByteArray bytes;
    // The buffer writes into bytes, which is declared first and so outlives it. The item receives
    // encoded PNG data, and the file name set below is just a label beside it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    item->SetIconData(bytes);
    item->SetIconFilename(QStringLiteral("record.png"));
    const Ref<IStrings> attributes = item->GetAttributes();
    attributes->Add(QStringLiteral("Mood=Bright"));
    attributes->Add(QStringLiteral("Tempo=Fast"));
    attributes->Add(QStringLiteral("Language=English"));
    return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(item.get()));
}

} // namespace

QWidget* MakeGeneralPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = new TGeneralEditPlaylistItemPageForm(nullptr, iInstance);
    const Ref<IPlaylistItem> item = PageItem(iInstance);
    page->LoadItem(item, {}, item, {});
    page->resize(520, 460);
    return page;
}

QWidget* MakeAttributesPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = new TAttributesEditPlaylistItemPageForm(nullptr, iInstance);
    const Ref<IPlaylistItem> item = PageItem(iInstance);
    page->LoadItem(item, {}, item, {});
    page->resize(520, 300);
    return page;
}

QWidget* MakeCartwallPageItemPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = new TCartwallPageEditPlaylistItemPageForm(nullptr, iInstance);
    Ref<TCartwallPagePlaylistItem> item(NewObject<TCartwallPagePlaylistItem>(iInstance));
    item->SetFilename(QStringLiteral("/srv/quorvane/cartwall/Morning Jingles.qcp"));
    const Ref<IPlaylistItem> pageItem(static_cast<IPlaylistItem*>(item.get()));
    page->LoadItem(pageItem, {}, pageItem, {});
    page->resize(520, 140);
    return page;
}

QWidget* MakeFilePageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = new TFileEditPlaylistItemPageForm(nullptr, iInstance);
    const Ref<IPlaylistItem> item = PageItem(iInstance);
    const Ref<IFilePlaylistItem> file = item->AsFile();
    file->SetBackupFilename(QStringLiteral("/archive/music/Golden Hour.mp3"));
    file->SetMaxAge(1440);
    file->SetMaxAgeFilename(QStringLiteral("/music/updates/Golden Hour.mp3"));
    // A true peak may lie above the sample peak, since it also counts the curve between samples;
    // hence 0.4 beside -0.3.
    file->SetLevel(ltPeak, -0.3);
    file->SetLevel(ltTruePeak, 0.4);
    file->SetLevel(ltLoudness, -9.8);
    // Loaded after the file settings are made, so the page fills its fields from the finished
    // item.
    page->LoadItem(item, {}, item, {});
    page->resize(560, 520);
    return page;
}

QWidget* MakeStreamPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = new TStreamEditPlaylistItemPageForm(nullptr, iInstance);
    Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(iInstance));
    stream->SetURL(QStringLiteral("https://stream.example.org/evening-news.mp3"));
    stream->SetTimeout(30);
    stream->SetFadeIn(2);
    const Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(stream.get()));
    page->LoadItem(item, {}, item, {});
    page->resize(560, 260);
    return page;
}

QWidget* MakeLiveFeedPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page = new TLiveFeedEditPlaylistItemPageForm(nullptr, iInstance);
    Ref<TFiniteLiveFeedPlaylistItem> feed(NewObject<TFiniteLiveFeedPlaylistItem>(iInstance));
    feed->SetRecordDeviceIndex(3);
    feed->SetDelay(1.5);
    feed->SetFadeIn(1);
    const Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(feed.get()));
    page->LoadItem(item, {}, item, {});
    page->resize(560, 220);
    return page;
}

namespace {

// The dialog's instance: the pages in a factory of its own, the shot instance's modules
// (so the dialog follows its skin).
class TItemDialogShotInstance : public TGuiInstance {
public:
    explicit TItemDialogShotInstance(const Ref<IInstanceData>& iInstance)
    {
        // The factory is a member of this class and is constructed before this body runs, so the
        // base can be given its address here and the pages can be registered in it below.
        UseFactory(&fFactory);
        SetModules(iInstance->GetModules());
        RegisterEditPlaylistItemPages(fFactory);
        RegisterMediaEditPlaylistItemPages(fFactory);
        RegisterCueEditors(fFactory);
    }

    TFactoryStub fFactory;
};

// Made once and kept to the end of the program, as the windows made in it refer to it.
TItemDialogShotInstance* ItemDialogShotInstance(const Ref<IInstanceData>& iInstance)
{
    // The first call decides which instance lends its modules. Later calls get the same object
    // back, whatever iInstance they pass.
    static auto* sInstance = new TItemDialogShotInstance(iInstance);
    return sInstance;
}

} // namespace

QWidget* MakeCueEditorPageShot(const Ref<IInstanceData>& iInstance)
{
    // The page makes the editor that the dialog's factory files first.
    TItemDialogShotInstance* sInstance = ItemDialogShotInstance(iInstance);
    auto* page = new TCueEditorEditPlaylistItemPageForm(nullptr, sInstance->Self());
    const Ref<IPlaylistItem> item(SongItem(sInstance->Self()).get());
    // Peaks are prepared if the page has made the graphical editor; with another kind of form the
    // cast gives null and the page is still loaded. The editor exists before LoadItem, so the
    // analyzer is in place when the item arrives.
    if (auto* editor = dynamic_cast<TGraphicalCueEditorForm*>(page->CueEditor()->Form()))
        ShowPeaks(editor->WaveformDisplay(), sInstance->Self(), item, 760);
    page->LoadItem(item, {}, item, {});
    page->resize(780, 600);
    return page;
}

QWidget* MakeItemDialogShot(const Ref<IInstanceData>& iInstance)
{
    TItemDialogShotInstance* sInstance = ItemDialogShotInstance(iInstance);
    // This copy of the song lies in the instance's own folder, apart from the one SongItem writes.
    const QString path = sInstance->fRoot.File(QStringLiteral("Golden Hour.wav"));
    if (!QFile::exists(path))
        WriteShotSong(path);
    const Ref<IPlaylistItem> item = PageItem(sInstance->Self());
    // Path and duration change together: the made-up 223.4 s of PageItem would not fit the 40 s
    // file.
    item->AsFile()->SetFilename(path);
    item->SetDuration(kSeconds);
    auto* form = new TEditPlaylistItemForm(
        nullptr, sInstance->Self(), item, {}, omFirst, false, false, true);
    form->resize(780, 570);
    return form;
}
