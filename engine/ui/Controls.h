// Ready-made engine UI controls in the app's look (the pictures of assets/pictures): each function
// builds a control's objects under a parent, wires its parts together and returns its main
// component. `area` is the control's rectangle measured from the top-left corner of the parent's
// rectangle (or of the screen, for a parent without one); the control stays anchored there.
#pragma once

#include "engine/render/Rect.h"
#include "engine/render/RectTransform.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Button;
class Dropdown;
class Image;
class InputField;
class ScrollBar;
class ScrollView;
class Text;
class Toggle;

class Controls {
  public:
    // An object under parent whose rectangle is anchored at area.
    static SceneObject& place(SceneObject* parent, const std::string& name, const render::Rect& area);
    // A text.
    static Text& text(SceneObject* parent, const std::string& name, const render::Rect& area,
                      std::string text, int size = 28);
    // A picture (empty name: a plain rectangle).
    static Image& image(SceneObject* parent, const std::string& name, const render::Rect& area,
                        std::string sprite);
    // A rounded card ("Panel", nine-sliced).
    static Image& panel(SceneObject* parent, const std::string& name, const render::Rect& area);
    // A wide button with a caption ("ButtonPillBlue", "ButtonPillGreen" or "ButtonPillOrange").
    static Button& button(SceneObject* parent, const std::string& name, const render::Rect& area,
                          std::string caption, std::string sprite = "ButtonPillBlue");
    // A tick box with a caption to its right.
    static Toggle& toggle(SceneObject* parent, const std::string& name, const render::Rect& area,
                          std::string caption);
    // A one-line field with a placeholder; password fields show stars.
    static InputField& inputField(SceneObject* parent, const std::string& name, const render::Rect& area,
                                  std::string placeholder, bool password = false);
    // A drop-down whose caption shows prompt until an option is chosen.
    static Dropdown& dropdown(SceneObject* parent, const std::string& name, const render::Rect& area,
                              const std::vector<std::string>& options, std::string prompt);
    // An upright scroll bar.
    static ScrollBar& scrollBar(SceneObject* parent, const std::string& name, const render::Rect& area);
    // A scroll view with an upright scroll bar at its right and a content that stacks its children.
    static ScrollView& scrollView(SceneObject* parent, const std::string& name, const render::Rect& area);
};

}  // namespace engine::ui
