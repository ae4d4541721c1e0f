// A script fires a cart on a real cartwall control: it finds the cart through the page
// and its player through the bindings, starts it, and the cart sounds on the
// manual-clock output.

#include "CartwallTestSupport.h"

#include "scripting/BaseScriptPlugin.h"
#include "scripting/PSImport_QuorvaneInterfaces.h"
#include "scripting/QuorvaneScript.h"
#include "scripting/intf/ScriptValues.h"

#include "support/ReadAheadFill.h"

#include <QMutex>

#include <algorithm>
#include <cmath>

namespace cartwallscripttest {
namespace {

    using namespace cartwalltest;

    // The cartwall the scripts of the test see, and what they reported.
    Ref<ICartwallControl>& TheCartwall()
    {
        // The script functions are lambdas without captures and reach the cartwall through this
        // static. It holds a reference past the end of a test, so the fixture has to clear it.
        static Ref<ICartwallControl> sCartwall;
        return sCartwall;
    }
    QStringList& Reports()
    {
        static QStringList sReports;
        return sReports;
    }

    // Gives scripts "function TestCartwall: ICartwallControl;" and "procedure Report".
    class TCartwallPlugin : public TBaseScriptPlugin {
    public:
        // Names the class and its base for the class registry; the static builds the information
        // once, on first use.
        static const TClassInfo& ClassInfo()
        {
            static const TClassInfo sInfo
                = TClassInfo::Of<TCartwallPlugin, TBaseScriptPlugin>("TCartwallTestPlugin");
            return sInfo;
        }
        using TBaseScriptPlugin::TBaseScriptPlugin;
        void OnCreate(IScript&) override { }
        // The routines are added while the script compiles, so that the names in its text can be
        // resolved. Each is declared by a Pascal header and runs the lambda beside it.
        void OnCompile(IScript& iScript) override
        {
            iScript.AddMethod(this, QStringLiteral("function TestCartwall: ICartwallControl;"),
                [](pascalscript::TValues&) {
                    // The cartwall is looked up when the script calls the function, not when it is
                    // compiled.
                    return scriptinterfaces::CartwallControlValue(TheCartwall());
                });
            iScript.AddMethod(this, QStringLiteral("procedure Report(iText: string);"),
                [](pascalscript::TValues& ioArgs) {
                    // The first argument is iText. A procedure has no result, so an empty value is
                    // returned.
                    Reports().append(scriptvalues::Text(ioArgs[0]));
                    return pascalscript::TValue();
                });
        }
        void Finalize() override { }
    };

    class CartwallScriptTest : public CartwallFixture {
    protected:
        // The plugin is registered before any script is created, and the cartwall is published
        // only once MakeCartwall has made it. The reports are static, so lines from an earlier
        // test are dropped here.
        CartwallScriptTest()
        {
            fFactory.Register<TCartwallPlugin>(IScriptPlugin::IID);
            MakeCartwall();
            TheCartwall() = Ref<ICartwallControl>(static_cast<ICartwallControl*>(fCartwall.get()));
            Reports().clear();
        }
        // Drops the static reference before the base fixture takes down what the cartwall depends
        // on.
        ~CartwallScriptTest() override { TheCartwall() = nullptr; }

        // Compiles and runs the text and returns what it reported. An exception becomes one more
        // line starting with "error: ", so a failing script shows its message in the comparison.
        // The exchange empties the list for the next run.
        QStringList RunScript(const QString& iText)
        {
            TQuorvaneScript script(Instance(), Ref<IPlaylist>());
            script.SetText(iText);
            try {
                script.Compile();
                script.Execute();
            } catch (const Exception& error) {
                Reports().append(QStringLiteral("error: ") + error.Message());
            }
            return std::exchange(Reports(), {});
        }
    };

    TEST_F(CartwallScriptTest, AScriptFiresACartAndItPlays)
    {
        AddNodes(1, 1);
        Ref<IAudioCartwallItem> cart = AddCart(fPage, 0, 0, 1, 1, QStringLiteral("Jingle"));
        ASSERT_TRUE(WaitForLoads(fPage));
        SettlePage(fPage);
        // Fetched before the script runs, so the effect of the script's Play can be watched from
        // outside it.
        const Ref<ICartPlayerControl> player = fPage->GetPlayerControlOfItem(cart);
        ASSERT_TRUE(player);
        ASSERT_EQ(player->GetState(), psStopped);

        const QStringList reports
            = RunScript("var w: ICartwallControl; p: ICartwallPageControl; c: ICartPlayerControl;\n"
                        "begin\n"
                        "  w := TestCartwall;\n"
                        "  p := w.GetActivePage;\n"
                        "  Report(IntToStr(p.GetItems.GetCount));\n"
                        "  c := p.GetPlayerControlOfItem(p.GetItems.GetItem(0));\n"
                        "  Report(c.GetItem.GetPlaylistItem.GetTitle);\n"
                        "  c.Play;\n"
                        "end.");
        // Both reports come before Play, but an exception in Play would add a third line and fail
        // this check too.
        EXPECT_EQ(reports, (QStringList { "1", "Jingle" }));
        ASSERT_TRUE(testsupport::WaitFor(
            [&] { return player->GetState() == psPlaying; }, std::chrono::seconds(20)));

        // The cart sounds on its output: a tenth of a second of it, played a block at a time.
        for (int block = 0; block < 10; ++block) {
            ASSERT_TRUE(testsupport::ReadAheadFilled(1));
            fDevice1->fOutput.PlayDevice(kRate / 100);
        }
        const std::vector<float>& out = fDevice1->fOutput.Output;
        // On an empty buffer max_element returns the end iterator, which must not be dereferenced
        // below.
        ASSERT_FALSE(out.empty());
        // Samples are compared by magnitude, so a negative peak counts as well; the outer abs is
        // needed because the element found may itself be negative.
        const float loudest = std::abs(*std::max_element(
            out.begin(), out.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        // The tone peaks at 0.3 + 0.25 = 0.55. Silence fails this check, and so does the constant
        // part of 0.3 without the sine.
        EXPECT_GT(loudest, 0.3f) << "the tone (0.3 + 0.25 sin) reaches the output";
    }

} // namespace
} // namespace cartwallscripttest
