// "User Management" as the database program opens it on a library made by the test:
// users made, edited and refused through the dialogs by typing and clicking, and what the
// user and token store then signs in.

#include "../ModalAnswer.h"
#include "DBLibraryGuiTest.h"

#include "../WhenShown.h"

#include "app/SignInThrottle.h"
#include "app/SimpleAuthAdministration.h"
#include "db/DBSimpleAuthManager.h"
#include "gui/config/ConfigProgramClasses.h"
#include "gui/config/DBPermissionsConfigForm.h"
#include "gui/database/dialogs/SimpleAuthConfigForm.h"
#include "gui/database/dialogs/SimpleAuthConfigGroupForm.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/CoreGUIModule.h"
#include "app/ModuleList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Clicks the first button with exactly this text. The click is sent as mouse events, so a disabled
// button does not react as it would to a user either. A missing button fails the test but lets it
// go on.
void ClickButton(QWidget* iWindow, const char* iText)
{
    for (QPushButton* button : iWindow->findChildren<QPushButton*>())
        if (button->text() == QLatin1String(iText)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << iText;
}

// The old text is deleted with a key and the new one typed, because the edits also react to typing
// itself, such as by hiding a password again. An empty text simply clears the edit.
void Type(QLineEdit* iEdit, const QString& iText)
{
    iEdit->setFocus();
    iEdit->selectAll();
    QTest::keyClick(iEdit, Qt::Key_Delete);
    QTest::keyClicks(iEdit, iText);
}

class SimpleAuthConfigFormTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // The base fixture may skip the test, and then there is no library to build on. gtest
        // still calls TearDown, which is why that checks fModule.
        if (IsSkipped())
            return;
        RegisterConfigProgramClasses(fInstance->Factory());
        // The program's forms take their look from the skin manager.
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(fInstance->Instance()));
        fInstance->GetModules()->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fStore = std::make_unique<TDBSimpleAuthManager>(fInstance->Instance(), fDB->Connect());
        // The throttle's clock stands at 0, so its decisions do not depend on how long a test
        // takes.
        fStore->SetThrottle(std::make_shared<TSignInThrottle>([] { return 0; }));
        // Confirmations are answered without a window. fAnswer is read when the question comes, so
        // a test can change it between two clicks, and fQuestions keeps the texts in order.
        SetConfirmationAnswerer([this](const QString& iText) {
            fQuestions.append(iText);
            return fAnswer;
        });
    }
    void TearDown() override
    {
        // The answerer holds a pointer to this fixture and has to go before the fixture does.
        SetConfirmationAnswerer({});
        // The store works on a connection to the library's database, so it is dropped before the
        // base fixture ends the library.
        fStore.reset();
        if (fModule) {
            fModule->Finalize();
            // The instance's list was given the module too, so it is emptied after Finalize and
            // before the fixture drops its own reference.
            if (auto* modules = dynamic_cast<TModuleList*>(fInstance->Modules.get()))
                modules->Clear();
        }
        fModule = nullptr;
        DBLibraryGuiTest::TearDown();
    }
    // On a refused sign-in oLevel is left as it was, so callers should look at it only after true.
    bool SignsIn(const QString& iUser, const QString& iPassword, TDBUserLevel* oLevel = nullptr)
    {
        TAuthInfo info;
        if (!fStore->AuthUserEx(iUser, iPassword, info))
            return false;
        if (oLevel)
            *oLevel = Supports<IDBPermissions>(info.Permissions)->GetUserLevel();
        return true;
    }

    Ref<TCoreGUIModule> fModule;
    std::unique_ptr<TDBSimpleAuthManager> fStore;
    QStringList fQuestions;
    bool fAnswer = true;
};

TEST_F(SimpleAuthConfigFormTest, ANewUserIsTypedInRefusedUntilRightAndThenSignsIn)
{
    TSimpleAuthConfigForm form(nullptr, *fStore);
    form.SetOnEditPermissions(DBPermissionsEditor(fInstance->Instance()));
    form.show();
    QStringList refusals;
    bool permissionsShown = false;
    // The handler is armed before the click on New further down and runs while that dialog is
    // open. It can capture by reference because the locals live until the test ends.
    WhenShown<TSimpleAuthConfigUserForm>([&](TSimpleAuthConfigUserForm* iUser) {
        EXPECT_EQ(iUser->windowTitle(), QStringLiteral("Create User"));
        // A generated password is there, readable, in both edits.
        EXPECT_EQ(iUser->edPassword1->text().size(), 16);
        EXPECT_EQ(iUser->edPassword1->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(iUser->edPassword2->text(), iUser->edPassword1->text());
        // Each click on OK adds one entry: the refusal's text, or an empty string when no message
        // box came up.
        const auto ok = [&] {
            QTest::mouseClick(iUser->btnOk, Qt::LeftButton);
            refusals.append(TakeMessageBoxText());
        };
        ok(); // no login
        Type(iUser->edName, QStringLiteral("admin"));
        ok();
        Type(iUser->edName, QStringLiteral("anna"));
        // Only the first edit changes; the second still holds the generated password, so the next
        // OK is refused for the mismatch.
        Type(iUser->edPassword1, QStringLiteral("Morning-1"));
        EXPECT_EQ(iUser->edPassword1->echoMode(), QLineEdit::Password) << "typing hides it again";
        ok();
        Type(iUser->edPassword2, QStringLiteral("Morning-1"));
        // The answer for the inner dialog is armed inside the outer one's handler, before the
        // button that opens it is clicked.
        WhenShown<TDBPermissionsConfigForm>([&](TDBPermissionsConfigForm* iPermissions) {
            permissionsShown = true;
            iPermissions->cbUserLevel->setCurrentIndex(ulDJ);
            // The comma and the blanks are mixed on purpose: "1, 2 3" has to be read as three IDs
            // and is shown as "1 2 3" when the user is opened again.
            Type(iPermissions->edStations, QStringLiteral("1, 2 3"));
            ClickButton(iPermissions, "OK");
        });
        QTest::mouseClick(iUser->btnEditPermissions, Qt::LeftButton);
        ok();
    });
    QTest::mouseClick(form.Pages[0].New, Qt::LeftButton);
    // Expectations inside a handler count only if it ran, so the flag proves that the permissions
    // dialog did open.
    EXPECT_TRUE(permissionsShown);
    // The four entries match the four clicks on OK: no name, "admin", differing passwords, and
    // finally an empty text for the accepted user.
    EXPECT_EQ(refusals,
        QStringList({ "Login name must not be empty.", "The login name is invalid.",
            "Passwords do not match.", "" }));
    // The level starts at a value other than the expected one, so ulDJ can only come from the
    // stored permissions.
    TDBUserLevel level = ulAdmin;
    ASSERT_TRUE(SignsIn(QStringLiteral("anna"), QStringLiteral("Morning-1"), &level));
    EXPECT_EQ(level, ulDJ);
    // The list shows her with her level.
    ASSERT_EQ(form.Pages[0].List->topLevelItemCount(), 1);
    EXPECT_EQ(form.Pages[0].List->topLevelItem(0)->text(0), QStringLiteral("anna"));
    EXPECT_EQ(form.Pages[0].List->topLevelItem(0)->text(2), QStringLiteral("DJ"));

    // Her stations come back as the three IDs, shown with single blanks.
    QString stations;
    form.Pages[0].List->setCurrentItem(form.Pages[0].List->topLevelItem(0));
    WhenShown<TSimpleAuthConfigUserForm>([&](TSimpleAuthConfigUserForm* iUser) {
        EXPECT_EQ(iUser->windowTitle(), QStringLiteral("Edit User"));
        EXPECT_TRUE(iUser->edPassword1->text().isEmpty());
        WhenShown<TDBPermissionsConfigForm>([&](TDBPermissionsConfigForm* iPermissions) {
            stations = iPermissions->edStations->text();
            ClickButton(iPermissions, "Cancel");
        });
        QTest::mouseClick(iUser->btnEditPermissions, Qt::LeftButton);
        // The second visit only reads the stations, so both dialogs are left without saving.
        iUser->reject();
    });
    QTest::mouseClick(form.Pages[0].Edit, Qt::LeftButton);
    EXPECT_EQ(stations, QStringLiteral("1 2 3"));
}

TEST_F(SimpleAuthConfigFormTest, TokensWriteAtOnceAndRevokingAskedNoKeepsEverything)
{
    TSimpleAuthAdministration admin(*fStore);
    // Loading ID 0 gives a record to fill in for a new user, and SaveUser returns the ID under
    // which the user was stored.
    TAuthUserEdit anna = admin.LoadUser(0);
    anna.Name = QStringLiteral("anna");
    anna.Password = anna.Repeated = QStringLiteral("pw");
    const int id = admin.SaveUser(anna);

    // A token added is shown once and signs in, even though the dialog is cancelled.
    QString shown;
    {
        TSimpleAuthConfigUserForm user(
            nullptr, id, admin, DBPermissionsEditor(fInstance->Instance()));
        user.show();
        // The token window is found by its object name among the top-level windows. The timer
        // keeps firing while that window is open, and it belongs to the user dialog, so it goes
        // away together with it.
        auto* poll = new QTimer(&user);
        QObject::connect(poll, &QTimer::timeout, &user, [&shown, poll] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QLatin1String("NewTokenForm") && widget->isVisible()) {
                    // Polling stops first so that the window is handled once, and the token is
                    // read before the window closes.
                    poll->stop();
                    shown = widget->findChild<QLineEdit*>(QStringLiteral("edToken"))->text();
                    static_cast<QDialog*>(widget)->reject();
                }
        });
        poll->start(20);
        QTest::mouseClick(user.btnAddToken, Qt::LeftButton);
        EXPECT_EQ(user.lvTokens->topLevelItemCount(), 1);
        EXPECT_FALSE(user.lvTokens->topLevelItem(0)->text(1).isEmpty()) << "it expires";
        // Cancelling the user dialog must not take the token back, because it was stored when it
        // was added.
        user.reject();
    }
    TAuthInfo info;
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(fStore->AuthToken(shown, info));

    // Revoking the service, answered No, writes nothing and stays open; Yes takes the
    // tokens and the access together.
    TSimpleAuthConfigUserForm user(nullptr, id, admin, DBPermissionsEditor(fInstance->Instance()));
    user.show();
    // The saved user has access to the service, so one click on the box takes it away; nothing is
    // written until OK.
    QTest::mouseClick(user.cbHasScope, Qt::LeftButton);
    fAnswer = false;
    QTest::mouseClick(user.btnOk, Qt::LeftButton);
    // This is an ASSERT because the next line reads the first question.
    ASSERT_EQ(fQuestions.size(), 1);
    EXPECT_TRUE(fQuestions[0].startsWith(QStringLiteral(
        "Are you sure that you want to revoke the permission to use this service?")));
    EXPECT_TRUE(user.isVisible());
    // After No the token still signs in, which shows that the store was not touched although the
    // box is cleared in the dialog.
    EXPECT_TRUE(fStore->AuthToken(shown, info));
    fAnswer = true;
    QTest::mouseClick(user.btnOk, Qt::LeftButton);
    EXPECT_FALSE(user.isVisible());
    EXPECT_FALSE(fStore->AuthToken(shown, info));
    // The password is the right one, so the refusal comes from the access that was taken away.
    EXPECT_FALSE(SignsIn(QStringLiteral("anna"), QStringLiteral("pw")));
}

TEST_F(SimpleAuthConfigFormTest, AGroupRevokeAnsweredNoStaysOpenWithNothingWritten)
{
    TSimpleAuthAdministration admin(*fStore);
    TAuthGroupEdit group = admin.LoadGroup(0);
    group.Name = QStringLiteral("editors");
    const int id = admin.SaveGroup(group);
    TSimpleAuthConfigGroupForm form(nullptr, id, admin, DBPermissionsEditor(fInstance->Instance()));
    form.show();
    // Two things change in the form, the name and the access. A No has to hold back both, not just
    // the one that was asked about.
    Type(form.edName, QStringLiteral("renamed"));
    QTest::mouseClick(form.cbHasScope, Qt::LeftButton);
    fAnswer = false;
    // accept() is what would close the dialog, so a form still visible afterwards shows that the
    // refusal stopped it.
    form.accept();
    EXPECT_TRUE(form.isVisible());
    // The groups are read from the administration and not from the form. The size is asserted
    // first because the next lines index the list.
    ASSERT_EQ(admin.Groups().size(), 1u);
    EXPECT_EQ(admin.Groups()[0].Name, QStringLiteral("editors"));
    EXPECT_TRUE(admin.Groups()[0].HasScope);
}

} // namespace
