// The base form on a real X server: factory-made windows, their translated texts, skin
// reloads and placements across two screens with a window manager.

#include "../GuiFixture.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/framework/Translations.h"

#include "app/ModuleList.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds a label and a button, whose texts are translated, and an edit field, whose text is not.
// The two counters record how often the base class calls the skin hooks.
class TTestForm : public TBaseInstanceForm {
public:
    TTestForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TFormClass* iClass)
        : TBaseInstanceForm(iOwner, iInstance, iClass)
    {
        // The constructor sets English texts only; they serve as the message IDs looked up in the
        // catalogue.
        setWindowTitle(QStringLiteral("Test window"));
        auto* layout = new QVBoxLayout(this);
        fLabel = new QLabel(QStringLiteral("Play"), this);
        fButton = new QPushButton(QStringLiteral("Stop"), this);
        fEdit = new QLineEdit(QStringLiteral("Play"), this);
        layout->addWidget(fLabel);
        layout->addWidget(fButton);
        layout->addWidget(fEdit);
        resize(300, 200);
    }
    // The first load at show counts here but not in fSkinChanges, so the two differ by one.
    int fSkinLoads = 0;
    int fSkinChanges = 0;
    QLabel* fLabel;
    QPushButton* fButton;
    QLineEdit* fEdit;

protected:
    void DoLoadSkin() override { ++fSkinLoads; }
    void SkinChanged() override { ++fSkinChanges; }
};

// Declared ahead because kPlacedForm holds this function's address while its body needs the
// address of kPlacedForm.
TBaseInstanceForm* MakeTestForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

// Answers to two further class IDs besides its own, has priority 3 and keeps its placement in the
// section "TestPlacement".
const TFormClass kPlacedForm { "PlacedForm", { "OldPlacedForm", "Placed2" }, "A placed window", {},
    "Tests", 3, {}, "TestPlacement", nullptr, MakeTestForm };
// Names no section: keeps its placement in the parent's.
const TFormClass kChildForm { "ChildForm", {}, "A child window", {}, "Tests", 0, {}, {},
    &kPlacedForm, [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
        // The cast gives the lambda the same return type as MakeTestForm.
        return static_cast<TBaseInstanceForm*>(new TTestForm(iOwner, iInstance, &kChildForm));
    } };

TBaseInstanceForm* MakeTestForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    return new TTestForm(iOwner, iInstance, &kPlacedForm);
}

// The window manager's answers come as a loaded machine lets them: the wait is bounded in
// time, not in rounds of the event loop.
bool WaitUntil(const std::function<bool()>& iCondition)
{
    return ServeEventsUntil(iCondition);
}

// Compiles a catalogue with msgfmt.
QString Compile(const testsupport::TempDir& iDir, const QString& iName, const QByteArray& iPo)
{
    const QString mo = iDir.File(iName + ".mo");
    testsupport::CompileCatalogue(iPo, mo);
    return mo;
}

class BaseInstanceFormTest : public ::testing::Test {
protected:
    BaseInstanceFormTest()
    {
        // The module has to be in the instance's list before a window is made, as the window's
        // constructor throws without it; here it is listed even before its own Initialize.
        fModule = NewObject<TCoreGUIModule>(fInstance.Self());
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(Ref<IModule>(fModule));
        fInstance.SetModules(Ref<IModuleList>(modules.get()));
        fModule->Initialize();
    }
    ~BaseInstanceFormTest() override
    {
        // The catalogue belongs to the process, not to the instance, so one left loaded would
        // translate the windows of the next test.
        ClearTranslationCatalogue();
        fModule->Finalize();
    }
    // The cast holds because both form classes here make a TTestForm. The window has no owner, so
    // the caller must delete it; the tests use a unique_ptr, which goes before the fixture
    // finalizes the module.
    TTestForm* Create(const TFormClass& iClass)
    {
        Ref<IInstanceFormAdapter> adapter = CreateFormAdapter(iClass);
        return static_cast<TTestForm*>(adapter->CreateForm(nullptr, fInstance.Self()));
    }
    Ref<IConfiguration> Config() { return fInstance.GetConfig(); }

    // Declared before fModule, so that the instance is destroyed after the fixture's reference to
    // the module is released.
    TGuiInstance fInstance;
    Ref<ICoreGUIModule> fModule;
};

TEST_F(BaseInstanceFormTest, AFactoryMadeWindowShowsTheCatalogueTexts)
{
    const QString de = Compile(fInstance.fRoot, "de",
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgid \"Play\"\nmsgstr \"Abspielen\"\n\nmsgid \"Stop\"\nmsgstr \"Anhalten\"\n\n"
        "msgid \"Test window\"\nmsgstr \"Testfenster\"\n");
    // Leaves out "Stop" and the window title on purpose, to see what a switch does with texts the
    // new language lacks.
    const QString fr = Compile(fInstance.fRoot, "fr",
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgid \"Play\"\nmsgstr \"Écouter\"\n");
    // Loaded before the window is made, so the German texts must be there without any show or
    // language switch.
    ASSERT_TRUE(LoadTranslationCatalogue(de));
    std::unique_ptr<TTestForm> form(Create(kPlacedForm));
    EXPECT_EQ(form->windowTitle(), "Testfenster");
    EXPECT_EQ(form->fLabel->text(), "Abspielen");
    EXPECT_EQ(form->fButton->text(), "Anhalten");
    EXPECT_EQ(form->fEdit->text(), "Play") << "what a user typed is no program text";
    EXPECT_EQ(_("Stop"), "Anhalten");

    // A language switch translates again from the English texts.
    form->show();
    ASSERT_TRUE(SwitchLanguage(fr));
    EXPECT_EQ(form->fLabel->text(), QString::fromUtf8("Écouter"));
    // Back to English rather than left at "Anhalten": the missing entry falls back to the original
    // text, not to the one shown last.
    EXPECT_EQ(form->fButton->text(), "Stop");
    // A path that does not lead to a compiled catalogue is refused with false.
    EXPECT_FALSE(LoadTranslationCatalogue(fInstance.fRoot.File("de.po")));
}

TEST_F(BaseInstanceFormTest, TheSkinLoadsAtTheFirstShowAndOncePerSkinChange)
{
    std::unique_ptr<TTestForm> form(Create(kPlacedForm));
    // Creating the window loads no skin; the first show does, and hiding and showing again adds
    // nothing.
    EXPECT_EQ(form->fSkinLoads, 0);
    form->show();
    EXPECT_EQ(form->fSkinLoads, 1);
    form->hide();
    form->show();
    EXPECT_EQ(form->fSkinLoads, 1);

    Ref<ISkinManager> skin = fModule->GetSkinManager();
    skin->SetMode(smDark);
    // The reload arrives through the event loop, so the count is waited for instead of read at
    // once.
    ASSERT_TRUE(WaitUntil([&] { return form->fSkinLoads == 2; }));
    // The mode is already dark, so this call and the Reload after it may add only one load between
    // them, from 2 to 3.
    skin->SetMode(smDark);
    skin->Reload();
    ASSERT_TRUE(WaitUntil([&] { return form->fSkinLoads == 3; }));
    // Serves the events once more, so that a surplus load still in the queue would show in the
    // count.
    QApplication::processEvents();
    EXPECT_EQ(form->fSkinLoads, 3);
    EXPECT_EQ(form->fSkinChanges, 3 - 1);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x37, 0x47, 0x4F))
        << "the dark style is applied on the main thread";
}

TEST_F(BaseInstanceFormTest, TheAdapterAnswersForItsClass)
{
    Ref<IInstanceFormAdapter> adapter = CreateFormAdapter(kPlacedForm);
    EXPECT_EQ(adapter->GetClassID(), "PlacedForm");
    EXPECT_EQ(adapter->GetClassPriority(), 3);
    // The current ID and both older ones are accepted.
    for (const char* id : { "PlacedForm", "OldPlacedForm", "Placed2" })
        EXPECT_TRUE(adapter->SupportsClassID(id)) << id;
    // IDs are compared with regard to case, and the adapter answers neither for the child class
    // nor for an empty ID.
    for (const char* id : { "placedform", "ChildForm", "" })
        EXPECT_FALSE(adapter->SupportsClassID(id)) << id;
    try {
        adapter->CreateInstance(fInstance.Self());
        // FAIL returns from the test and throws nothing, so the handler below sees only what
        // CreateInstance threw.
        FAIL() << "CreateInstance made an object";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Use CreateForm.");
    }

    // Two windows have their own IDs.
    std::unique_ptr<TTestForm> a(Create(kPlacedForm));
    std::unique_ptr<TTestForm> b(Create(kPlacedForm));
    EXPECT_NE(a->ObjectID(), b->ObjectID());
}

TEST_F(BaseInstanceFormTest, AWindowNeedsTheCoreGUIModule)
{
    TGuiInstance bare;
    // An empty list, unlike the fixture's, which holds the core GUI module.
    bare.SetModules(Ref<IModuleList>(new TModuleList));
    EXPECT_THROW(TTestForm(nullptr, bare.Self(), &kPlacedForm), Exception);
}

TEST_F(BaseInstanceFormTest, PlacementRoundTripsMaximizedIncluded)
{
    // Needs an X server set up with exactly two screens; otherwise the test stops here.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    {
        // The block destroys the window at its end, and by then the placement must be in the
        // configuration, without an explicit close.
        std::unique_ptr<TTestForm> form(Create(kChildForm));
        form->show();
        // Placed and maximized as a user would: once the window manager shows the window.
        // (A window that another covers gets no exposure, but the focus of a new window.)
        ASSERT_TRUE(WaitUntil([&] {
            return form->windowHandle()
                && (form->windowHandle()->isExposed() || form->isActiveWindow());
        }));
        form->setGeometry(140, 160, 420, 310);
        // Waits until the rectangle has taken effect before maximizing, since this is the one to
        // be remembered as the normal geometry.
        ASSERT_TRUE(WaitUntil([&] { return form->geometry() == QRect(140, 160, 420, 310); }));
        form->showMaximized();
        ASSERT_TRUE(WaitUntil([&] { return form->isMaximized(); }));
    }
    // The child class has no section of its own: its parent's is used.
    EXPECT_EQ(Config()->ReadInteger("position", "TestPlacement", "Left", -1), 140);
    // Position and size are those from before maximizing, not the screen-filling ones; the
    // maximized state is kept beside them as a flag.
    EXPECT_EQ(Config()->ReadInteger("position", "TestPlacement", "Top", -1), 160);
    EXPECT_EQ(Config()->ReadInteger("position", "TestPlacement", "Width", -1), 420);
    EXPECT_EQ(Config()->ReadInteger("position", "TestPlacement", "Height", -1), 310);
    EXPECT_TRUE(Config()->ReadOnOff("position", "TestPlacement", "Maximized", false));

    // Made from the parent class this time, which reads the same section that the child's window
    // wrote.
    std::unique_ptr<TTestForm> again(Create(kPlacedForm));
    again->show();
    // The window manager may report the maximized state before Qt has taken the normal
    // rectangle back from it.
    EXPECT_TRUE(WaitUntil([&] {
        return again->isMaximized() && again->normalGeometry() == QRect(140, 160, 420, 310);
    })) << "maximized "
        << again->isMaximized() << ", normal geometry " << again->normalGeometry().x() << ","
        << again->normalGeometry().y() << " " << again->normalGeometry().width() << "x"
        << again->normalGeometry().height();
}

TEST_F(BaseInstanceFormTest, ARectangleOnNoScreenIsNotApplied)
{
    // A rectangle that lies on neither screen, as a stored one may after a monitor is removed.
    Config()->WriteInteger("position", "TestPlacement", "Left", 6000);
    Config()->WriteInteger("position", "TestPlacement", "Top", 5000);
    Config()->WriteInteger("position", "TestPlacement", "Width", 400);
    Config()->WriteInteger("position", "TestPlacement", "Height", 300);
    Config()->WriteOnOff("position", "TestPlacement", "Maximized", false);
    std::unique_ptr<TTestForm> form(Create(kPlacedForm));
    // Gives the window a place of its own before the show, where the stored rectangle would be
    // applied.
    form->move(50, 60);
    form->show();
    ASSERT_TRUE(WaitUntil([&] { return form->isVisible(); }));
    QApplication::processEvents();
    // The exact position is not checked, as a window manager may shift a new window; it must just
    // miss the stored corner and touch some screen.
    EXPECT_NE(form->geometry().topLeft(), QPoint(6000, 5000));
    bool onScreen = false;
    for (QScreen* screen : QGuiApplication::screens())
        onScreen |= screen->geometry().intersects(form->geometry());
    EXPECT_TRUE(onScreen);
    EXPECT_FALSE(form->isMaximized());
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before any widget is made and outlive the tests, which create windows in this
    // process. It also takes Qt's own arguments out of argv before GoogleTest reads the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
