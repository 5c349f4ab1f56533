#include "platform/core/BixComunications.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebAddress.h"
#include "platform/core/BixApp.h"
#include "platform/core/PlatformSettings.h"

#include <optional>
#include <string_view>

namespace Vorsa::Framework::Managers {
namespace {

// Why an address may not carry the token and a player's form, or none when it may: it must be an
// https address, or plain http to this machine (a local service for development and tests), where
// nothing crosses a network. An address the reader cannot take apart is refused too, since the web
// client might read it as going somewhere else.
std::optional<std::string> RefusalOf(std::string_view url) {
    const std::optional<engine::WebAddress> address = engine::WebAddress::parse(url);
    if (!address) {
        return "it is not a plain web address";
    }
    if (address->scheme == "https" || (address->scheme == "http" && address->isLoopback())) {
        return std::nullopt;
    }
    if (address->scheme == "http") {
        return "plain http goes to this machine only";
    }
    return "the web service is reached over https only";
}

}  // namespace

BixComunications::BixComunications()
    : URLType(static_cast<EUrlType>(PlatformSettings::GetInt(PlatformSettings::kUrlType, 0))) {}

void BixComunications::Init() {
    if (object().parent() == nullptr) {
        engine::Engine::current().keepAcrossLoads(&object());
    }
}

void BixComunications::ResetRunState() {
    ResetRegistration();
}

std::string BixComunications::BIX_APP_TOKEN() {
    return PlatformSettings::Get(PlatformSettings::kAppToken, PlatformSettings::kAppTokenDefault);
}

std::string BixComunications::currentURL() {
    const BixComunications* transport = Instance();
    const EUrlType type = transport ? transport->URLType : EUrlType::Development;
    switch (type) {
        case EUrlType::Development:
        case EUrlType::DevelopmentHTTPS:
            return PlatformSettings::Get(PlatformSettings::kDevelopmentServer,
                                         PlatformSettings::kDevelopmentServerDefault) +
                   kBasePath;
        case EUrlType::Production:
        case EUrlType::ProductionHTTPS:
            return PlatformSettings::Get(PlatformSettings::kProductionServer,
                                         PlatformSettings::kProductionServerDefault) +
                   kBasePath;
    }
    return "";
}

std::shared_ptr<engine::WebRequest> BixComunications::POST(const std::string& url, PostFields post) {
    engine::WebForm form;
    for (auto& field : post) {
        form.addField(std::move(field.first), std::move(field.second));
    }
    return PostForm(url, std::move(form));
}

std::shared_ptr<engine::WebRequest> BixComunications::PostForm(const std::string& url, engine::WebForm form) {
    return Send(
        engine::WebRequest::post(currentURL() + url, std::move(form), {{kTokenHeader, BIX_APP_TOKEN()}}));
}

std::shared_ptr<engine::WebRequest> BixComunications::GET(const std::string& url) {
    return Send(engine::WebRequest::get(currentURL() + url, {{kTokenHeader, BIX_APP_TOKEN()}}));
}

std::shared_ptr<engine::WebRequest> BixComunications::Send(std::shared_ptr<engine::WebRequest> request) {
    // The token and the players' passwords travel over TLS only.
    if (const std::optional<std::string> refusal = RefusalOf(request->url())) {
        engine::Log::warning("Refused a request to '" + request->url() + "': " + *refusal);
        request->complete(0, "", kAddressRefusedError);
        return request;
    }
    request->send();
    if (BixComunications* transport = Instance()) {
        transport->startTask(WaitForRequest(request));
    }
    return request;
}

engine::Task BixComunications::WaitForRequest(std::shared_ptr<engine::WebRequest> request) {
    float elapsed = 0.0f;
    while (!request->isDone()) {
        if (elapsed > TIME_OUT) {
            request->abort();
            co_return;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
}

std::shared_ptr<engine::WebRequest> BixComunications::StartConnectionTest() {
    auto request = engine::WebRequest::get(PlatformSettings::Get(
        PlatformSettings::kConnectionTestUrl, PlatformSettings::kConnectionTestUrlDefault));
    // The test carries no header and no body, so a redirect takes nothing of ours elsewhere: the
    // site may send it on to the page it serves. Requests to the web service follow none.
    request->setMaxRedirects(engine::WebRequest::kPlainDownloadRedirects);
    request->send();
    // The same time limit as every other request: a site that takes the connection and never
    // answers must not hold the start-up or a report for the transport's stall time.
    if (BixComunications* transport = Instance()) {
        transport->startTask(WaitForRequest(request));
    }
    return request;
}

engine::Task BixComunications::CheckInternetConnection(Delegates::SimpleDelegate<> connectionOKDelegate,
                                                       Delegates::SimpleDelegate<> noConnectionDelegate) {
    if (BixApp::DebugEnabled()) {
        engine::Log::info("Checking Internet connection...");
    }
    std::shared_ptr<engine::WebRequest> request = StartConnectionTest();
    co_await engine::waitFor(request);
    if (request->failed()) {
        if (BixApp::DebugEnabled()) {
            engine::Log::error("Internet connection error: " + request->error());
        }
        if (noConnectionDelegate) {
            noConnectionDelegate();
        }
    } else {
        if (BixApp::DebugEnabled()) {
            engine::Log::info("Internet connection found!");
        }
        if (connectionOKDelegate) {
            connectionOKDelegate();
        }
    }
}

}  // namespace Vorsa::Framework::Managers
