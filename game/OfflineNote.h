// A small note in a corner of the cover and of level select (a cloud keeping a star, and a line of
// text) that shows while the platform plays offline: the child's stars are kept on the device and
// sent once the connection is back. The component stays active and shows or hides the note.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/toolkit/Label.h"

#include <string_view>

class OfflineNote : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> note;      // the icon and its text
    engine::Ref<engine::toolkit::Label> label;  // when set, kept in the toolkit's current language

    // True once the platform has started and found no connection.
    static bool Offline();
    // The note's text in a language of the game ("English", "SpanishAndroid"...; Spanish otherwise).
    static const char* Text(std::string_view language);

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void Show();
};
