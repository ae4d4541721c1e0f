// Reading and writing a 20 MB JSON document and a 10 MB XML document through the value
// tree and the XML wrapper, beside `jq .` and `xmllint --noout` on the same files in
// the same run. The bytes/second column is the throughput of each; on the tools' rows
// "ratio" is the tool's median time over our read's median of the same run (above 1: our
// read is faster), "ours_ms" and "ref_ms" the two medians.

#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr qint64 kJsonBytes = 20 * 1000 * 1000;
constexpr qint64 kXmlBytes = 10 * 1000 * 1000;

struct TFixture {
    QTemporaryDir fDir;
    QString fJsonFile;
    QString fXmlFile;
    qint64 fJsonSize = 0;
    qint64 fXmlSize = 0;

    TFixture()
    {
        fJsonFile = fDir.filePath("items.json");
        fXmlFile = fDir.filePath("items.xml");
        MakeJson();
        MakeXml();
        fJsonSize = QFileInfo(fJsonFile).size();
        fXmlSize = QFileInfo(fXmlFile).size();
        std::fprintf(stderr, "JSON %.1f MB, XML %.1f MB in %s\n", fJsonSize / 1e6, fXmlSize / 1e6,
            qPrintable(fDir.path()));
    }

    // A playlist-like document: items with texts, numbers, flags and small arrays.
    void MakeJson()
    {
        Ref<IPersistentObject> root = CreatePersistentObject();
        root->SetString("Class", "TPlaylist")->SetString("Name", "Benchmark");
        Ref<IPersistentArray> items = root->CreateArray("Items");
        qint64 estimate = 0;
        for (int i = 0; estimate < kJsonBytes; ++i) {
            Ref<IPersistentObject> item = items->AddObject();
            item->SetString("Class", "TPlaylistItem")
                ->SetString("Title", QString::fromUtf8("Titel Nr. %1 – Überall \"live\"").arg(i))
                ->SetString("Artist", QString("Artist %1").arg(i % 977))
                ->SetString("Filename", QString("C:\\Audio\\Music/%1.mp3").arg(i))
                ->SetNumber("Duration", 180.0 + i * 0.001)
                ->SetNumber("CueIn", 0.25)
                ->SetNumber("Index", i)
                ->SetBoolean("Locked", i % 3 == 0)
                ->SetNull("Comment");
            Ref<IPersistentArray> tags = item->CreateArray("Tags");
            tags->AddString("pop");
            tags->AddNumber(i % 10);
            estimate += 330;
        }
        root->Save(fJsonFile);
    }

    void MakeXml()
    {
        Ref<ISXMLDocument> doc = CreateXMLDoc();
        Ref<ISXMLNode> root = doc->CreateElement("Playlist");
        doc->SetDocumentElement(root);
        root->SetAttribute("Class", "TPlaylist");
        qint64 estimate = 0;
        for (int i = 0; estimate < kXmlBytes; ++i) {
            Ref<ISXMLNode> item = root->AddChild("Item");
            item->SetAttribute("Class", "TPlaylistItem");
            item->SetAttribute("Index", QString::number(i));
            item->AddChild("Title", QString::fromUtf8("Titel Nr. %1 – Überall & <live>").arg(i));
            item->AddChild("Artist", QString("Artist %1").arg(i % 977));
            item->AddChild("Filename", QString("C:\\Audio\\Music/%1.mp3").arg(i));
            item->AddChild("Duration", QString::number(180.0 + i * 0.001, 'f', 3));
            estimate += 235;
        }
        doc->SaveToFile(fXmlFile, true);
    }
};

TFixture& Fixture()
{
    static TFixture fixture;
    return fixture;
}

// Runs a tool on the file with its output thrown away; the seconds it took.
double RunTool(const QString& iProgram, const QStringList& iArguments)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    auto start = std::chrono::steady_clock::now();
    p.start(iProgram, iArguments);
    if (!p.waitForFinished(600000) || p.exitCode() != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Our reads' median seconds, for the tools' rows.
double gJsonReadSeconds = 0;
double gXmlReadSeconds = 0;

// Runs the tool once an iteration; iOurs: our read's median of the same file.
void ToolBenchmark(benchmark::State& ioState, const QString& iProgram,
    const QStringList& iArguments, qint64 iBytes, double iOurs)
{
    std::vector<double> runs;
    for (auto _ : ioState) {
        double seconds = RunTool(iProgram, iArguments);
        if (seconds < 0) {
            ioState.SkipWithError(qPrintable(iProgram + " failed or is not installed"));
            return;
        }
        ioState.SetIterationTime(seconds);
        runs.push_back(seconds);
    }
    ioState.SetBytesProcessed(ioState.iterations() * iBytes);
    const double theirs = BenchMedian(runs);
    ioState.counters["ref_ms"] = theirs * 1000;
    if (iOurs > 0) {
        ioState.counters["ours_ms"] = iOurs * 1000;
        ioState.counters["ratio"] = theirs / iOurs;
    }
}

// Loads iFile once an iteration; iLoad gives a Ref to what it read. oMedian: the median
// load in seconds.
template <class TLoad>
void ReadBenchmark(
    benchmark::State& ioState, const QString& iFile, qint64 iBytes, TLoad iLoad, double& oMedian)
{
    std::vector<double> runs;
    for (auto _ : ioState) {
        const auto start = std::chrono::steady_clock::now();
        auto loaded = iLoad(iFile);
        benchmark::DoNotOptimize(loaded.get());
        runs.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    ioState.SetBytesProcessed(ioState.iterations() * iBytes);
    oMedian = BenchMedian(runs);
}

// Saves to iOut once an iteration; the bytes are those of the file written.
template <class TSave>
void WriteBenchmark(benchmark::State& ioState, const QString& iOut, TSave iSave)
{
    for (auto _ : ioState)
        iSave(iOut);
    ioState.SetBytesProcessed(ioState.iterations() * QFileInfo(iOut).size());
}

void BM_JsonRead(benchmark::State& ioState)
{
    TFixture& f = Fixture();
    ReadBenchmark(
        ioState, f.fJsonFile, f.fJsonSize,
        [](const QString& iFile) { return LoadPersistentStorageFromFile(iFile); },
        gJsonReadSeconds);
}

void BM_JsonWrite(benchmark::State& ioState)
{
    TFixture& f = Fixture();
    Ref<IPersistentStorage> tree = LoadPersistentStorageFromFile(f.fJsonFile);
    WriteBenchmark(ioState, QFileInfo(f.fJsonFile).dir().filePath("written.json"),
        [&](const QString& iOut) { tree->Save(iOut); });
}

void BM_JqIdentity(benchmark::State& ioState)
{
    TFixture& f = Fixture();
    ToolBenchmark(ioState, "jq", { ".", f.fJsonFile }, f.fJsonSize, gJsonReadSeconds);
}

void BM_XmlRead(benchmark::State& ioState)
{
    TFixture& f = Fixture();
    ReadBenchmark(
        ioState, f.fXmlFile, f.fXmlSize,
        [](const QString& iFile) { return CreateXMLDocFromFile(iFile); }, gXmlReadSeconds);
}

void BM_XmlWrite(benchmark::State& ioState)
{
    TFixture& f = Fixture();
    Ref<ISXMLDocument> doc = CreateXMLDocFromFile(f.fXmlFile);
    WriteBenchmark(ioState, QFileInfo(f.fXmlFile).dir().filePath("written.xml"),
        [&](const QString& iOut) { doc->SaveToFile(iOut, true); });
}

void BM_XmllintNoout(benchmark::State& ioState)
{
    TFixture& f = Fixture();
    ToolBenchmark(ioState, "xmllint", { "--noout", f.fXmlFile }, f.fXmlSize, gXmlReadSeconds);
}

} // namespace

BENCHMARK(BM_JsonRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_JqIdentity)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_XmllintNoout)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
