// One slot per engine holds its client. The slot is captured by the engine's services hook, so it
// goes when the engine goes, and a later engine (even at the same address) starts with no client.
#include "engine/net/WebClient.h"

#include "engine/core/Engine.h"
#ifdef __EMSCRIPTEN__
#include "engine/net/FetchWebClient.h"
#else
#include "engine/net/CurlWebClient.h"
#endif

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct ClientSlot;
std::vector<ClientSlot*> slots;

struct ClientSlot {
    Engine* engine{nullptr};
    std::shared_ptr<WebClient> client;

    explicit ClientSlot(Engine& owner) : engine(&owner) { slots.push_back(this); }
    ~ClientSlot() { std::erase(slots, this); }
    ClientSlot(const ClientSlot&) = delete;
    ClientSlot& operator=(const ClientSlot&) = delete;
};

ClientSlot* slotOf(const Engine& engine) {
    auto found =
        std::find_if(slots.begin(), slots.end(), [&](ClientSlot* slot) { return slot->engine == &engine; });
    return found == slots.end() ? nullptr : *found;
}

ClientSlot& makeSlot(Engine& engine) {
    auto slot = std::make_shared<ClientSlot>(engine);
    ClientSlot& made = *slot;
    engine.addHook(FrameStage::Services, [slot] {
        // Held by value: a client replaced during its poll stays alive until the poll returns.
        if (std::shared_ptr<WebClient> client = slot->client) {
            client->poll();
        }
    });
    return made;
}

}  // namespace

std::shared_ptr<WebClient> WebClient::current() {
    Engine& engine = Engine::current();
    ClientSlot* slot = slotOf(engine);
    if (!slot) {
        slot = &makeSlot(engine);
    }
    if (!slot->client) {
#ifdef __EMSCRIPTEN__
        slot->client = std::make_shared<FetchWebClient>();  // in a browser: fetch()
#else
        slot->client = std::make_shared<CurlWebClient>();
#endif
    }
    return slot->client;
}

void WebClient::install(Engine& engine, std::shared_ptr<WebClient> client) {
    ClientSlot* slot = slotOf(engine);
    if (!slot) {
        slot = &makeSlot(engine);
    }
    slot->client = std::move(client);
}

}  // namespace engine
