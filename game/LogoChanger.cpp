// A missing renderer (destroyed, or never set) makes a swap do nothing.
#include "game/LogoChanger.h"

void LogoChanger::ChangeLogoToSpanish() {
    if (engine::render::MeshRenderer* logo = _meshRederer.get()) {
        logo->setMaterial(_spanishLogo);
    }
}

void LogoChanger::ChangeLogoToEnglish() {
    if (engine::render::MeshRenderer* logo = _meshRederer.get()) {
        logo->setMaterial(_englishLogo);
    }
}
