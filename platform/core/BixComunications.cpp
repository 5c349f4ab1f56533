#include "platform/core/BixComunications.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/core/BixApp.h"
#include "platform/core/PlatformSettings.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace Vorsa::Framework::Managers {
namespace {

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// True for a dotted IPv4 address in 127.0.0.0/8.
bool IsIpv4Loopback(std::string_view host) {
    int octets = 0;
    int first = -1;
    std::size_t start = 0;
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, dot - start);
        if (part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
        const int value = std::stoi(std::string(part));
        if (value > 255) {
            return false;
        }
        if (octets == 0) {
            first = value;
        }
        ++octets;
        start = dot + 1;
    }
    return octets == 4 && first == 127;
}

// The host of a plain-http address that is not this machine, lowercased; none for https, for other
// schemes (they fail in the client), and for loopback hosts, where nothing crosses a network.
std::optional<std::string> PlainHttpRemoteHost(std::string_view url) {
    constexpr std::string_view kScheme = "http://";
    if (url.size() < kScheme.size() || Lowercase(url.substr(0, kScheme.size())) != kScheme) {
        return std::nullopt;
    }
    std::string_view authority = url.substr(kScheme.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority = authority.substr(at + 1);
    }
    std::string_view host;
    if (!authority.empty() && authority.front() == '[') {
        host = authority.substr(1, authority.find(']') == std::string_view::npos ? std::string_view::npos
                                                                                 : authority.find(']') - 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    const std::string lower = Lowercase(host);
    if (lower == "localhost" || lower == "::1" || IsIpv4Loopback(lower)) {
        return std::nullopt;
    }
    return lower;
}

}  // namespace

BixComunications::BixComunications()
    : URLType(static_cast<EUrlType>(PlatformSettings::GetInt(PlatformSettings::kUrlType, 0))) {}

void BixComunications::Init() {
    if (object().parent() == nullptr) {
        engine::Engine::current().keepAcrossLoads(&object());
    }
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

std::shared_ptr<engine::WebRequest> BixComunications::POST(std::string url, PostFields post) {
    engine::WebForm form;
    for (auto& [name, value] : post) {
        form.addField(std::move(name), std::move(value));
    }
    return Send(
        engine::WebRequest::post(currentURL() + url, std::move(form), {{kTokenHeader, BIX_APP_TOKEN()}}));
}

std::shared_ptr<engine::WebRequest> BixComunications::GET(std::string url) {
    return Send(engine::WebRequest::get(currentURL() + url, {{kTokenHeader, BIX_APP_TOKEN()}}));
}

std::shared_ptr<engine::WebRequest> BixComunications::Send(std::shared_ptr<engine::WebRequest> request) {
    // The token and the players' passwords travel over TLS only: a plain-http service address is
    // refused unless it names this machine (a local service for development and tests).
    if (const std::optional<std::string> host = PlainHttpRemoteHost(request->url())) {
        engine::Log::warning("Refused a plain http request to " + *host +
                             ": the web service is reached over https only");
        request->complete(0, "", kPlainHttpRefusedError);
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
    request->setFollowRedirects(true);
    request->send();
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
