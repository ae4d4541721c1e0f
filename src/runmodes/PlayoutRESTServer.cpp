/*
 * Reads the REST settings, creates the registered plugins and starts a server that passes its
 * requests to them through the plugin host. The sign-in callback runs on connection threads, so
 * the user and password are set before the server starts and are only read afterwards; the lock
 * guards the digest of the last accepted login.
 */
#include "runmodes/PlayoutRESTServer.h"

#include "app/PasswordHash.h"

#include "net/BaseRESTContext.h"
#include "net/HTTPAuthorization.h"
#include "net/RESTPluginHost.h"
#include "net/SimpleRESTServer.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemRoutines.h"
#include "core/InstanceObjectIntf.h"

#include <QCryptographicHash>

namespace {

const QString kRESTCategory = QStringLiteral("Quorvane");
const QString kRESTSection = QStringLiteral("RESTServer");

// The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" give different
// digests.
QByteArray Digest(const QString& iUser, const QString& iPassword)
{
    return QCryptographicHash::hash(
        (iUser + u'\n' + iPassword).toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

TPlayoutRESTServer::TPlayoutRESTServer(const Ref<IInstanceData>& iInstance)
{
    const Ref<IConfiguration> config = iInstance->GetConfig();
    // Returning here leaves the server pointer null, which the destructor and BoundPort take as
    // not running.
    if (!config
        || config->ReadInteger(kRESTCategory, kRESTSection, QStringLiteral("Enabled"), 0) == 0)
        return;
    fUser = config->ReadString(kRESTCategory, kRESTSection, QStringLiteral("User"), {});
    fPassword = config->ReadString(kRESTCategory, kRESTSection, QStringLiteral("Password"), {});

    std::vector<Ref<IRESTPlugin>> plugins;
    const Ref<IFactory> factory = iInstance->GetFactory();
    const int count = int(factory->GetClasses(IRESTPlugin::IID).size());
    for (int i = 0; i < count; ++i)
        if (Ref<IRESTPlugin> plugin
            = Supports<IRESTPlugin>(factory->CreateObject(IRESTPlugin::IID, i)))
            plugins.push_back(plugin);

    auto server = std::make_unique<TSimpleRESTServer>();
    server->Port = std::uint32_t(
        config->ReadInteger(kRESTCategory, kRESTSection, QStringLiteral("Port"), kDefaultPort));
    server->BindAddress = config->ReadString(
        kRESTCategory, kRESTSection, QStringLiteral("BindAddress"), QStringLiteral("127.0.0.1"));
    server->ServerSoftware = QStringLiteral("%1/%2").arg(
        iInstance->GetProductName(), GetProgramVersionString(true, false));
    server->AuthRealm = iInstance->GetProductName();
    server->OnAuthenticate
        = [this](TSimpleRESTServer&, TBaseRESTContext&, const THTTPCredentials& iCredentials) {
              return iCredentials.Basic && SignIn(iCredentials.UserName, iCredentials.Password);
          };
    fHost = std::make_unique<TRESTPluginHost>(*server, std::move(plugins));
    // Requests may arrive from here on, so the host and the callback are in place first.
    server->SetActive(true);
    fServer = std::move(server);
}

TPlayoutRESTServer::~TPlayoutRESTServer()
{
    // Stops the server while the plugin host and the sign-in fields still exist; the host,
    // declared last, is destroyed first.
    if (fServer)
        fServer->SetActive(false);
}

std::uint16_t TPlayoutRESTServer::BoundPort() const
{
    return fServer ? fServer->BoundPort() : 0;
}

bool TPlayoutRESTServer::SignIn(const QString& iUser, const QString& iPassword)
{
    if (fUser.isEmpty() || fPassword.isEmpty() || iUser != fUser)
        return false;
    const QByteArray digest = Digest(iUser, iPassword);
    {
        std::lock_guard guard(fLock);
        if (!fAccepted.isEmpty() && digest == fAccepted)
            return true;
    }
    // Runs outside the lock, so a slow check holds up no request that the stored digest can
    // answer; two first requests may both run it.
    if (!TPasswordHash::MatchesStored(iPassword, fPassword))
        return false;
    std::lock_guard guard(fLock);
    fAccepted = digest;
    return true;
}
