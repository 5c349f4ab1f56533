// The platform client's one road to the web service: form-encoded POSTs and GETs against the base
// URL of the selected server, each with the app-token header and a 5-second game-time limit and
// following no redirect (a 3xx is a failed request), and the connection test, under the same limit. Requests
// are engine::WebRequest objects that callers wait on in their own stepped tasks; the component runs the
// time-limit tasks. Hosts, the server selection of a transport that no scene sets, the token and the
// connection-test address are settings (PlatformSettings).
#pragma once

#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"
#include "framework/delegates/SimpleDelegate.h"
#include "framework/utils/VorsaMonoSingleton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vorsa::Framework::Managers {

class BixComunications : public Utils::VorsaMonoSingleton<BixComunications> {
  public:
    enum class EUrlType : std::int32_t {
        Development = 0,
        Production = 1,
        DevelopmentHTTPS = 2,
        ProductionHTTPS = 3
    };
    // Form fields in the order they are sent.
    using PostFields = std::vector<std::pair<std::string, std::string>>;

    // Time limit of a request, in seconds of game time.
    static constexpr float TIME_OUT = 5.0f;
    // The path that follows the server's origin in both base URLs.
    static constexpr const char* kBasePath = "/wsmobile/v1";
    // The error text of a request refused because its address could send the token in clear.
    static constexpr const char* kAddressRefusedError = "Address refused";
    // The name of the app-token header.
    static constexpr const char* kTokenHeader = "X-bixbixbix-app-token";

    // The server selection; a scene setting, "platform.urlType" (0, Development) when none sets it.
    EUrlType URLType{EUrlType::Development};

    BixComunications();

    // The app token (setting "platform.appToken").
    static std::string BIX_APP_TOKEN();
    // The base URL of the registered transport's URLType; "" for a value outside the enumeration.
    static std::string currentURL();
    // Starts a POST of the fields to currentURL + url with the token header and the time limit;
    // returns the running request. Only an https address, or plain http to this machine, is sent;
    // any other is refused: the request comes back finished and failed, and one line is logged.
    static std::shared_ptr<engine::WebRequest> POST(const std::string& url, PostFields post);
    // The same for a form already made (one with an already-encoded field, say).
    static std::shared_ptr<engine::WebRequest> PostForm(const std::string& url, engine::WebForm form);
    // Starts a GET of currentURL + url with the token header and the time limit.
    static std::shared_ptr<engine::WebRequest> GET(const std::string& url);
    // Starts the plain GET of the connection-test address: no header, the TIME_OUT limit of every
    // request; the only request to the service's side that follows redirects.
    static std::shared_ptr<engine::WebRequest> StartConnectionTest();
    // Stepped task: tests the connection and invokes exactly one of the callbacks (absent ones are
    // skipped). Run it on one of the caller's own components.
    static engine::Task CheckInternetConnection(Delegates::SimpleDelegate<> connectionOKDelegate,
                                                Delegates::SimpleDelegate<> noConnectionDelegate);

    // Keeps a transport made on demand across scene loads, so its time limits go on counting.
    void Init() override;

    // Forgets the registered transport and the quit flag, so that a test or tool can start a new run
    // in the process; the transport's requests and time limits hold no other state.
    static void ResetRunState();

  private:
    // Aborts the request once more than TIME_OUT seconds of game time have passed without an end.
    static engine::Task WaitForRequest(std::shared_ptr<engine::WebRequest> request);
    static std::shared_ptr<engine::WebRequest> Send(std::shared_ptr<engine::WebRequest> request);
};

}  // namespace Vorsa::Framework::Managers
