// The online recommendation list: slot filling, the picture downloads with their time limit, the
// links and the refreshes.
#include "platform/services/GameRecommendationsReceived.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/ui/UrlOpener.h"

#include <algorithm>

namespace Vorsa::Framework::Managers {
namespace {

// True for an http or https address: the only ones a picture is fetched from.
bool IsWebAddress(std::string_view url) {
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() <= scheme.size()) {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            const char c = url[i];
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != scheme[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

void DebugLog(const std::string& line) {
    if (BixApp::DebugEnabled()) {
        engine::Log::info(line);
    }
}

}  // namespace

GameRecommendationsReceived::GameRecommendationsReceived() {
    defineOperation("UploadRecommendations", [this] { UploadRecommendations(); });
    defineOperation("UpdateRecommendations", [this] { UpdateRecommendations(); });
}

void GameRecommendationsReceived::onCreate() {
    EnsureLinks();
}

void GameRecommendationsReceived::EnsureLinks() {
    // Grows only, so links already stored survive a later call. GetRecommendations relies on this
    // to index downloadLink with any slot number.
    if (downloadLink.size() < game.size()) {
        downloadLink.resize(game.size());
    }
}

void GameRecommendationsReceived::GetRecommendations(const BixApp::RecommendationsOnlineData& loadedData) {
    EnsureLinks();
    // A reply without a list leaves titles, links, pictures and availability as they are.
    if (!loadedData.list_recom) {
        return;
    }
    const std::vector<BixApp::RecommendationsOnline>& list = *loadedData.list_recom;
    // The shorter side ends the fill: 4 slots with 6 entries use the first 4 entries, 4 slots with
    // 2 entries touch slots 0 and 1 only.
    for (std::size_t i = 0; i < game.size() && i < list.size(); ++i) {
        const BixApp::RecommendationsOnline& entry = list[i];
        if (engine::ui::Text* name = game[i].name.get()) {
            name->setText(entry.title);
        }
        downloadLink[i] = entry.link_descarga;
        // One task per slot, so the downloads overlap and all write to the same availability flag.
        // If slot 0 decodes and slot 1 fails after it, the flag ends false.
        startTask(DownloadGameRecommendationImage(entry.imagename, game[i].image));
        WireButton(i);
    }
}

void GameRecommendationsReceived::WireButton(std::size_t i) {
    engine::ui::Button* button = game[i].button.get();
    if (button == nullptr) {
        return;
    }
    // Compares the buttons themselves rather than slot numbers, so filling the list again does not
    // add a second handler that would open the link twice on one press.
    const bool wired = std::any_of(wiredButtons_.begin(), wiredButtons_.end(),
                                   [button](const auto& known) { return known.get() == button; });
    if (wired) {
        return;
    }
    wiredButtons_.push_back(game[i].button);
    // Holds a Ref instead of a bare pointer, so a press after the component is gone does nothing.
    button->onClick.subscribe([self = ref<GameRecommendationsReceived>(), index = static_cast<int>(i)] {
        if (GameRecommendationsReceived* list = self.get()) {
            list->OpenLink(index);
        }
    });
}

// Both arguments are taken by value because the task outlives the call that started it; the list
// entry the address came from may be gone when the task resumes.
engine::Task GameRecommendationsReceived::DownloadGameRecommendationImage(
    std::string imageLink, engine::Ref<engine::ui::RawImage> image) {
    if (!IsWebAddress(imageLink)) {
        DebugLog("Error: ");
        available = false;
        co_return;
    }
    // A picture is a plain download from its own address: no base URL and no token, so it may follow
    // a picture host's redirects (http and https only) without taking anything of ours elsewhere.
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::get(imageLink);
    request->setMaxRedirects(engine::WebRequest::kPlainDownloadRedirects);
    request->send();
    // Sums frame times, and the limit is tested before the next one is added. With frames of 0.5 s
    // the total is 10.0 after 20 frames, which is not over the limit; after the 21st it is 10.5
    // and the request is aborted.
    float elapsed = 0.0f;
    while (!request->isDone()) {
        if (elapsed > TIME_OUT_IMAGES) {
            request->abort();
            break;
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::nextFrame();
    }
    if (request->failed()) {
        DebugLog("Error: " + request->text());
        available = false;
        co_return;
    }
    // A body that is not a picture the decoder reads (or one over its size limit) is a failed
    // download: the slot shows nothing rather than a stale or broken picture.
    auto picture = std::make_shared<engine::render::Texture>();
    std::string error;
    const bool decoded = picture->loadImage(request->text(), &error);
    // Looked up only now, since the image may have disappeared during the wait.
    if (engine::ui::RawImage* target = image.get()) {
        // The move empties the pointer, so the lines below test the decode result and not the
        // picture.
        ShowPicture(*target, decoded ? std::move(picture) : nullptr);
    }
    if (!decoded) {
        DebugLog("Error: " + error);
    }
    available = decoded;
}

void GameRecommendationsReceived::ShowPicture(engine::ui::RawImage& image,
                                              std::shared_ptr<const engine::render::Texture> picture) {
    // Must be read before the move in the next line, which leaves the pointer null.
    const bool shown = picture != nullptr;
    image.setTexture(std::move(picture));
    image.setColor(shown ? engine::render::Color{1.0f, 1.0f, 1.0f, 1.0f}
                         : engine::render::Color{1.0f, 1.0f, 1.0f, 0.0f});
}

void GameRecommendationsReceived::OpenLink(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= downloadLink.size()) {
        return;
    }
    // Copies the address, because beforeOpening may run the opening later, when a refresh has
    // already changed the slot's link.
    auto open = [address = downloadLink[static_cast<std::size_t>(i)]] {
        engine::ui::UrlOpener::open(address);
    };
    if (beforeOpening) {
        beforeOpening(std::move(open));
    } else {
        open();
    }
}

void GameRecommendationsReceived::UploadRecommendations() {
    // Cleared before the request goes out, so BixApp::RecommendationsAvailable turns to the
    // offline list until a picture of the new list has been decoded.
    available = false;
    if (BixApp* app = BixApp::Instance()) {
        app->GetGameRecommendationsOnline();
    }
}

engine::Task GameRecommendationsReceived::DelayUpdateRecommendations() {
    co_await engine::waitSeconds(2.0f);
    UploadRecommendations();
}

void GameRecommendationsReceived::UpdateRecommendations() {
    startTask(DelayUpdateRecommendations());
}

void GameRecommendationsReceived::ActiveObjects() {
    for (const Slot& slot : game) {
        if (engine::SceneObject* go = slot.go.get()) {
            go->setActive(true);
        }
    }
    if (engine::SceneObject* single = onlyOne.get()) {
        single->setActive(false);
    }
}

}  // namespace Vorsa::Framework::Managers
