// The offline note follows the platform's connection state every frame.
#include "game/OfflineNote.h"

#include "engine/toolkit/Localization.h"
#include "platform/core/BixApp.h"

bool OfflineNote::Offline() {
    using Vorsa::Framework::Managers::BixApp;
    return BixApp::isInitialized() && !BixApp::internetAvailable;
}

const char* OfflineNote::Text(std::string_view language) {
    if (language.substr(0, 7) == "English") {
        return "Offline: your stars are kept and sent later";
    }
    return "Sin internet: guardamos tus estrellas y las enviamos después";
}

void OfflineNote::onStart() {
    Show();
}

void OfflineNote::onUpdate() {
    Show();
}

void OfflineNote::Show() {
    // The game manager picks the language on level select's first frame, after the scene was built.
    if (engine::toolkit::Label* text = label.get()) {
        const std::string wanted = Text(engine::toolkit::Localization::language());
        if (text->text() != wanted) {
            text->setText(wanted);
        }
    }
    if (engine::SceneObject* shown = note.get(); shown && shown->activeSelf() != Offline()) {
        shown->setActive(Offline());
    }
}
