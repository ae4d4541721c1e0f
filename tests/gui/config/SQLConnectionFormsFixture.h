#pragma once

// The setting of the tests of the SQL connection forms: the configuration program's
// classes, confirmations answered yes, the information messages kept, and the form the
// configuration program opens for a connection object.

#include "../ConfigGuiFixture.h"

#include "gui/config/ConfigProgramClasses.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigPageIntf.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "db/DBConnectionTools.h"
#include "db/LocalSQLDBConnection.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class SQLConnectionFormsGuiTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        RegisterConfigProgramClasses(fInstance.fFactory);
        // As the run modes install them when they assemble the program.
        InstallDBConnectionTools();
        SetConfirmationAnswerer([](const QString&) { return true; });
        SetInformationSink([this](const QString& iText) { fSaid.append(iText); });
    }
    void TearDown() override
    {
        SetInformationSink({});
        SetConfirmationAnswerer({});
        SetFileDialogRunner({});
    }
    // The form the configuration program opens for the object.
    template <class TForm> std::unique_ptr<TForm> FormFor(const Ref<IInterface>& iObject)
    {
        const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(fInstance.Self(), iObject);
        EXPECT_TRUE(adapter) << "no form for the object";
        if (!adapter)
            return {};
        TBaseConfigForm* form
            = adapter->CreateEmbeddedConfigForm(nullptr, fInstance.Self(), nullptr, iObject);
        EXPECT_TRUE(dynamic_cast<TForm*>(form)) << (form ? form->metaObject()->className() : "");
        return std::unique_ptr<TForm>(dynamic_cast<TForm*>(form));
    }
    Ref<TLocalSQLDBConnection> Local()
    {
        return Ref<TLocalSQLDBConnection>(NewObject<TLocalSQLDBConnection>(fInstance.Self()));
    }
    QString LastSaid() const { return fSaid.isEmpty() ? QString() : fSaid.last(); }

    TConfigGuiInstance fInstance;
    testsupport::TempDir fDir;
    QStringList fSaid;
};
