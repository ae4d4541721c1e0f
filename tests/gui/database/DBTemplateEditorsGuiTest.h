#pragma once

// The fixture of the template editors' tests: the SQLite library of DBLibraryGuiTest with
// folders Music > Pop, Jingles and Songs, the factory classes the run modes register for
// templates (positions, rules, block entries and their dialogs) and the music scheduler
// installed as the database's playlist generator; and the clicks the editors take.

#include "DBLibraryGuiTest.h"

#include "../GuiApplication.h"

#include "gui/database/dialogs/DBTemplateDialogClasses.h"

#include "scheduler/PlaylistGeneratorService.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "core/PersistentStorageIntf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

class DBTemplateEditorsGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        if (IsSkipped())
            return;
        const Ref<IFactory> factory(&fInstance->Factory());
        RegisterTemplateItemClasses(factory);
        RegisterMusicTemplateClasses(factory);
        RegisterDBTemplateDialogClasses(fInstance->Factory());
        fGui.UseFactory(&fInstance->Factory());
        InstallPlaylistGeneratorService();
        fMusic = fAccess->CreateFolder(QStringLiteral("Music"), QString());
        fPop = fAccess->CreateFolder(QStringLiteral("Pop"), fMusic);
        fJingles = fAccess->CreateFolder(QStringLiteral("Jingles"), QString());
        fSongs = fAccess->CreateFolder(QStringLiteral("Songs"), QString());
    }

    // A song of the Songs folder with the attribute lines given; its ID.
    QString AddSong(const QString& iTitle, const QStringList& iAttributes = {})
    {
        const Ref<IPlaylistItem> item = NewItem(iTitle, iTitle + QStringLiteral(" Artist"), 180);
        for (const QString& attribute : iAttributes)
            item->GetAttributes()->Add(attribute);
        return fAccess->AddPlaylistItem(item, fSongs);
    }
    // Stores the template through the template route of its kind ("hour", "music",
    // "transitions"); its number.
    QString Store(const char* iKind, const Ref<ISerializable>& iObject)
    {
        const Ref<IPersistentStorage> answer = fAccess->ProcessRequest(QStringLiteral("POST"),
            QStringLiteral("/templates/%1/items").arg(QLatin1String(iKind)), {}, iObject->Save(0),
            nullptr);
        return answer->AsObject()->FindString(QStringLiteral("ID"), QString());
    }
    // Saves it again under its number, as the template management does after OK.
    void Update(const char* iKind, const QString& iID, const Ref<ISerializable>& iObject)
    {
        fAccess->ProcessRequest(QStringLiteral("PUT"),
            QStringLiteral("/templates/%1/items/%2").arg(QLatin1String(iKind), iID), {},
            iObject->Save(0), nullptr);
    }

    static QPushButton* Button(QWidget* iWindow, const QString& iText)
    {
        for (QPushButton* button : iWindow->findChildren<QPushButton*>())
            if (button->text() == iText && button->isVisible())
                return button;
        ADD_FAILURE() << "no button " << iText.toStdString();
        return nullptr;
    }
    static void Click(QAbstractButton* iButton)
    {
        ASSERT_TRUE(iButton);
        QTest::mouseClick(iButton, Qt::LeftButton);
    }
    static void Type(QSpinBox* iEdit, const QString& iText)
    {
        iEdit->setFocus();
        QTest::keyClick(iEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(iEdit, iText);
    }
    static void Type(QComboBox* iBox, const QString& iText)
    {
        iBox->lineEdit()->selectAll();
        QTest::keyClicks(iBox->lineEdit(), iText);
    }
    static void Type(QLineEdit* iEdit, const QString& iText)
    {
        iEdit->selectAll();
        QTest::keyClicks(iEdit, iText);
    }
    // Clicks the folder's row of a folder tree.
    static void ClickFolder(QTreeWidget* iTree, const QString& iName)
    {
        const QList<QTreeWidgetItem*> items
            = iTree->findItems(iName, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(items.isEmpty()) << iName.toStdString();
        iTree->scrollToItem(items.front());
        QTest::mouseClick(
            iTree->viewport(), Qt::LeftButton, {}, iTree->visualItemRect(items.front()).center());
    }
    // The text of a row of a list view.
    static QString Cell(QTreeView* iView, int iRow, int iColumn)
    {
        return iView->model()->index(iRow, iColumn).data().toString();
    }

    TGuiModuleInstance fGui;
    QString fMusic;
    QString fPop;
    QString fJingles;
    QString fSongs;
};
