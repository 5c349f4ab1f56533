// The device's system language comes from the engine's device facts.
#include "game/LanguageInitializer.h"

#include "engine/core/Engine.h"

void LanguageInitializer::onCreate() {
    SelectLanguage(engine::Engine::current().device().systemLanguage);
}

void LanguageInitializer::SelectLanguage(const std::string& systemLanguage) {
    CurrentLanguage = systemLanguage == "English" ? "English" : "Spanish";
}
