/*
 * Starts requests, stores reply texts and writes log lines for the header's templates, in code
 * that does not depend on the record type. Send passes through Start; Read stores a readable reply
 * with Keep, and its fallback fetches that text again through Kept.
 */
#include "platform/core/BixExchange.h"

#include "engine/core/Log.h"
#include "platform/core/BixApp.h"
#include "platform/core/BixCache.h"

namespace Vorsa::Framework::Managers {

void BixLogLine::Write(std::string_view tail) const {
    // Checked before tail is added, so a request without a receivedLine does not log the reply
    // text passed as tail.
    if (text.empty()) {
        return;
    }
    std::string line = text;
    line += tail;
    switch (level) {
        case ELevel::Debug:
            if (BixApp::DebugEnabled()) {
                engine::Log::info(line);
            }
            break;
        case ELevel::Info:
            engine::Log::info(line);
            break;
        case ELevel::Warning:
            engine::Log::warning(line);
            break;
    }
}

std::shared_ptr<engine::WebRequest> BixExchange::Start(EBixMethod method, const std::string& path,
                                                       BixComunications::PostFields fields) {
    // A GET drops the fields without notice.
    if (method == EBixMethod::Get) {
        return BixComunications::GET(path);
    }
    return BixComunications::POST(path, std::move(fields));
}

std::string BixExchange::Kept(const std::string& key) {
    // An absent key and a stored empty text both give "", which Fallback treats as nothing kept.
    return BixCache::GetString(key, "");
}

void BixExchange::Keep(const std::string& key, const std::string& text) {
    BixCache::SetString(key, text);
}

void BixExchange::CachedLine(ECachedLine line, const std::string& name) {
    switch (line) {
        case ECachedLine::Used:
            BixLogLine{BixLogLine::ELevel::Debug, "Using cached version for " + name + "."}.Write();
            break;
        // Fallback goes on to Empty after this, so an unreadable entry writes two lines in debug
        // mode.
        case ECachedLine::Unreadable:
            BixLogLine{BixLogLine::ELevel::Warning, "The cached " + name + " cannot be read."}.Write();
            break;
        case ECachedLine::Empty:
            BixLogLine{BixLogLine::ELevel::Debug, "Using a clear version for " + name + "."}.Write();
            break;
    }
}

}  // namespace Vorsa::Framework::Managers
