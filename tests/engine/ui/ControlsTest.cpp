// The engine UI controls as a player uses them: clicks, typing, choosing, toggling, scrolling.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

namespace {

using engine::Key;
using engine::SceneObject;
using engine::ui::Controls;

// Controls are built by the Controls factory at fixed screen rectangles and then used through
// pointer, key and text input or through their setters. Rectangles are x, y, width and height with
// y growing downwards, so expected positions can be worked out from the numbers in each test.
// Callbacks append to a local list or counter, which shows not only that a change was told but
// also how often. A call to frame() or one of the fixture's input helpers usually stands between a
// change and the check of its effect on screen.
class ControlsTest : public testing_support::UiFixture {};

TEST_F(ControlsTest, AButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    auto& button = Controls::button(nullptr, "OK", {100, 100, 200, 80}, "OK");
    int clicks = 0;
    button.onClick.subscribe([&clicks] { ++clicks; });
    frame();
    click(button.object());
    EXPECT_EQ(clicks, 1);

    // The press is at the button's centre, but the release at (600, 600) is far outside its 200 by
    // 80 rectangle, so no click may follow.
    presentation.input().press({200, 140});
    presentation.input().move({600, 600});
    presentation.input().release({600, 600});
    frame();
    EXPECT_EQ(clicks, 1) << "released away from the button";

    click({200, 140});  // on the caption, a child: the click goes up to the button
    EXPECT_EQ(clicks, 2);
    button.setInteractable(false);
    click(button.object());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ButtonStatesTintTheTargetGraphic) {
    auto& button = Controls::button(nullptr, "OK", {100, 100, 200, 80}, "OK");
    frame();
    const auto* graphic = button.targetGraphic();
    ASSERT_TRUE(graphic);
    const auto colors = button.colors();
    EXPECT_EQ(graphic->tint(), colors.normal);
    presentation.input().move({200, 140});
    frame();
    EXPECT_EQ(graphic->tint(), colors.highlighted);
    presentation.input().press({200, 140});
    frame();
    EXPECT_EQ(graphic->tint(), colors.pressed);
    presentation.input().release({200, 140});
    frame();
    // The pointer has not left the button, so a release goes back to highlighted and not to
    // normal.
    EXPECT_EQ(graphic->tint(), colors.highlighted);
    button.setInteractable(false);
    // Read without a frame in between: the button's own flag changes the tint at once.
    EXPECT_EQ(graphic->tint(), colors.disabled);
}

TEST_F(ControlsTest, ACanvasGroupBlocksEveryControlUnderItWithoutLettingClicksThrough) {
    auto& behind = Controls::button(nullptr, "Behind", {0, 0, 400, 400}, "Behind");
    SceneObject& panel = Controls::place(nullptr, "Panel", {50, 50, 300, 300});
    auto& group = panel.addComponent<engine::ui::CanvasGroup>();
    // An extra level between the group and the controls, to show that the group reaches past its
    // direct children.
    SceneObject& inner = Controls::place(&panel, "Inner", {0, 0, 300, 300});
    // On screen the button starts at (100, 100), adding the offsets of panel, inner and button. It
    // lies wholly over Behind, which covers 0 to 400 both ways, and so does the toggle.
    auto& button = Controls::button(&inner, "OK", {50, 50, 200, 80}, "OK");
    auto& toggle = Controls::toggle(&inner, "Tick", {50, 200, 200, 40}, "Tick");
    int behindClicks = 0;
    int clicks = 0;
    behind.onClick.subscribe([&behindClicks] { ++behindClicks; });
    button.onClick.subscribe([&clicks] { ++clicks; });
    frame();

    group.setInteractable(false);
    EXPECT_FALSE(button.isInteractable());
    EXPECT_FALSE(toggle.isInteractable());
    click(button.object());
    click(toggle.object());
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(behindClicks, 0) << "the blocked button still covers the one behind";
    frame();
    // The lock shows in the control as well: the button has its disabled tint although its own
    // flag was never cleared.
    EXPECT_EQ(button.targetGraphic()->tint(), button.colors().disabled);

    group.setInteractable(true);
    click(button.object());
    EXPECT_EQ(clicks, 1);
    // The group is switched off before its flag is cleared, so the flag alone would block the
    // button if a disabled group still counted.
    group.setEnabled(false);
    group.setInteractable(false);
    EXPECT_TRUE(button.isInteractable()) << "a disabled canvas group has no say";
}

TEST_F(ControlsTest, WithoutAnInputDispatcherEngineControlsGetNoPointer) {
    auto& button = Controls::button(nullptr, "OK", {100, 100, 200, 80}, "OK");
    int clicks = 0;
    button.onClick.subscribe([&clicks] { ++clicks; });
    // The dispatcher is an ordinary scene object found by name; with it inactive, a click on the
    // button goes nowhere.
    world.find("UI Input Dispatcher")->setActive(false);
    click(button.object());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, ATogglesClicksAndCodeChangesAreToldOnlyWhenTheStateChanges) {
    auto& toggle = Controls::toggle(nullptr, "Accept", {100, 100, 300, 48}, "Accept");
    std::vector<bool> told;
    toggle.onValueChanged.subscribe([&told](bool on) { told.push_back(on); });
    frame();
    // The graphic's enabled flag is what shows the tick, so it is checked along with isOn().
    EXPECT_FALSE(toggle.graphic()->enabled());
    click(toggle.object());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.graphic()->enabled());
    click({380, 124});      // on its caption
    toggle.setIsOn(false);  // already off: nothing to tell
    toggle.setIsOn(true);
    toggle.setIsOnWithoutNotify(false);
    // The first click tells true, the one on the caption false, and setIsOn(true) true. The call
    // for a state it already had and the one without notice add nothing.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(toggle.graphic()->enabled());
}

TEST_F(ControlsTest, TypingIntoAFocusedFieldTellsEachChange) {
    auto& field = Controls::inputField(nullptr, "Name", {100, 100, 400, 64}, "Name");
    auto& other = Controls::inputField(nullptr, "Other", {100, 300, 400, 64}, "Other");
    std::vector<std::string> told;
    field.onValueChanged.subscribe([&told](const std::string& text) { told.push_back(text); });
    frame();
    type("x");
    EXPECT_TRUE(told.empty()) << "not focused yet";

    click(field.object());
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(presentation.input().textInputActive());
    // The tab is dropped, and the other characters are told one at a time: "a", "añ", "añb". The
    // fourth entry, "añ", comes from the backspace.
    type("añ\tb");
    key(Key::Backspace);
    EXPECT_EQ(field.text(), "añ");
    EXPECT_EQ(told, (std::vector<std::string>{"a", "añ", "añb", "añ"}));
    // The caret stands after ñ and moves back over it as one character, although it is two bytes
    // in UTF-8. The o then lands between a and ñ.
    key(Key::LeftArrow);
    type("o");
    EXPECT_EQ(field.text(), "aoñ") << "typed at the caret";
    EXPECT_EQ(field.textComponent()->text(), "aoñ");
    // The placeholder is hidden while the field has text.
    EXPECT_FALSE(field.placeholder()->enabled());

    click(other.object());
    EXPECT_FALSE(field.isFocused());
    EXPECT_TRUE(other.isFocused());
    type("z");
    EXPECT_EQ(field.text(), "aoñ");
    EXPECT_EQ(other.text(), "z");
    // Both fields end at x = 500, so this press hits neither.
    click({1000, 600});
    EXPECT_FALSE(other.isFocused()) << "a press on nothing takes the focus away";
    EXPECT_FALSE(presentation.input().textInputActive());
}

// A caret means typing goes in: a field that stops being interactable while it has the focus (its
// canvas group locked while a screen fades or waits) gives the focus up, and takes it again from the
// next press once it is interactable.
TEST_F(ControlsTest, AFocusedFieldThatStopsBeingInteractableGivesUpTheFocusInsteadOfDroppingText) {
    SceneObject& form = Controls::place(nullptr, "Form", {0, 0, 800, 400});
    auto& group = form.addComponent<engine::ui::CanvasGroup>();
    auto& field = Controls::inputField(&form, "Name", {100, 100, 400, 64}, "Name");
    frame();
    click(field.object());
    ASSERT_TRUE(field.isFocused());

    group.setInteractable(false);
    // Typed right after the lock, with no frame called by the test in between, and the text must
    // still not reach the field.
    type("lost");
    frame();
    EXPECT_FALSE(field.isFocused()) << "no caret while typing cannot reach the field";
    EXPECT_FALSE(presentation.input().textInputActive());
    EXPECT_EQ(field.text(), "");

    group.setInteractable(true);
    // Unlocking does not bring the focus back by itself; the field is pressed again before typing.
    click(field.object());
    type("hola");
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(field.text(), "hola");
}

TEST_F(ControlsTest, FieldTextFromCodeAPasswordDisplayAndALimit) {
    // The last argument makes it a password field: text() keeps the real characters while the text
    // component shows bullets.
    auto& field = Controls::inputField(nullptr, "Secret", {100, 100, 400, 64}, "Password", true);
    std::vector<std::string> told;
    field.onValueChanged.subscribe([&told](const std::string& text) { told.push_back(text); });
    frame();
    field.setText("abc");
    field.setText("abc");
    field.setTextWithoutNotify("");
    // Of the three calls only the first is told: the second sets the same text and the third is
    // silent by design.
    EXPECT_EQ(told, (std::vector<std::string>{"abc"}));
    // The placeholder returns as soon as the text is empty, even though that change was not told.
    EXPECT_TRUE(field.placeholder()->enabled());

    field.setCharacterLimit(4);
    field.activate();
    type("ñandú!");
    // The limit counts characters, not bytes: "ñand" is four characters in five bytes, and ú and !
    // are dropped.
    EXPECT_EQ(field.text(), "ñand");
    EXPECT_EQ(field.textComponent()->text(), "••••");
    key(Key::Return);
    EXPECT_FALSE(field.isFocused());
    field.setInteractable(false);
    // Focus given from code follows the same rule as a press: a field that is not interactable
    // does not take it.
    field.activate();
    EXPECT_FALSE(field.isFocused());
}

TEST_F(ControlsTest, ADropdownOpensAListAndTellsTheChosenOption) {
    auto& gender = Controls::dropdown(nullptr, "Gender", {100, 100, 400, 64}, {"Boy", "Girl"}, "Choose");
    std::vector<int> told;
    gender.onValueChanged.subscribe([&told](int index) { told.push_back(index); });
    frame();
    // -1 stands for no choice, and the caption then shows the prompt given at creation.
    EXPECT_EQ(gender.value(), -1);
    EXPECT_EQ(gender.captionText()->text(), "Choose");

    click(gender.object());
    ASSERT_TRUE(gender.isExpanded());
    // Rows are named by their index from zero, so Item 1 is the second option.
    SceneObject* girl = world.find("Dropdown List/Item 1");
    ASSERT_TRUE(girl);
    // The control starts at y = 100 and is 64 high, so its lower edge is at 164.
    EXPECT_GE(girl->getComponent<engine::render::RectTransform>()->screenRect().y, 164.0f)
        << "below the control";
    click(*girl);
    EXPECT_FALSE(gender.isExpanded());
    EXPECT_EQ(gender.value(), 1);
    EXPECT_EQ(gender.captionText()->text(), "Girl");

    click(gender.object());
    click({1200, 700});  // outside the list: closes it, chooses nothing
    EXPECT_FALSE(gender.isExpanded());
    click(gender.object());
    click(*world.find("Dropdown List/Item 1"));  // the same option again: no change to tell
    EXPECT_EQ(told, (std::vector<int>{1}));
}

TEST_F(ControlsTest, DropdownSelectionFromCodeIsClampedAndClearingIsSilent) {
    auto& questions = Controls::dropdown(nullptr, "Question", {100, 600, 400, 64}, {"A", "B", "C"}, "Pick");
    std::vector<int> told;
    questions.onValueChanged.subscribe([&told](int index) { told.push_back(index); });
    questions.setValue(2);
    questions.setValue(7);
    questions.setValue(-5);
    // 7 is clamped to the last index, 2, which is already chosen, so nothing is told; -5 becomes
    // -1 and is told.
    EXPECT_EQ(told, (std::vector<int>{2, -1}));
    EXPECT_EQ(questions.captionText()->text(), "C") << "with no selection the caption keeps its text";
    questions.setValue(0);
    questions.clearOptions();
    EXPECT_EQ(questions.value(), -1);
    // Only setValue(0) added a third entry: clearing the options resets the value to -1 without
    // telling.
    EXPECT_EQ(told.size(), 3u);

    questions.addOptions({"D"});
    frame();
    click(questions.object());
    ASSERT_TRUE(questions.isExpanded());
    const auto list =
        world.find("Dropdown List")->getComponent<engine::render::RectTransform>()->screenRect();
    // The control ends at 664, which leaves 56 units to the bottom of the screen at 720.
    EXPECT_FLOAT_EQ(list.bottom(), 720.0f) << "no room below: the list rises only as far as it must";
    // The list may overlap its control but does not jump above it.
    EXPECT_GT(list.y, 600.0f - 1.0f);
}

TEST_F(ControlsTest, AnOpenDropdownWrapsLongOptionsHighlightsTheChosenOneAndExplainsAnEmptyList) {
    const std::string longOption = "What was the name of the street where you lived when you were five?";
    auto& questions =
        Controls::dropdown(nullptr, "Question", {100, 100, 400, 64}, {"Pet?", longOption}, "Pick");
    questions.setValue(0);
    frame();
    click(questions.object());
    ASSERT_TRUE(questions.isExpanded());
    // Both results are dereferenced without a check, so the path must name an existing object with
    // a rectangle; the rows exist only while the list is open.
    const auto rectOf = [this](const std::string& path) {
        return world.find(path)->getComponent<engine::render::RectTransform>()->screenRect();
    };
    const auto list = rectOf("Dropdown List");
    const auto shortRow = rectOf("Dropdown List/Item 0");
    const auto longRow = rectOf("Dropdown List/Item 1");
    EXPECT_GT(longRow.h, shortRow.h) << "the long option wraps onto more lines";
    const auto* longText = world.find("Dropdown List/Item 1/Item Label")->getComponent<engine::ui::Text>();
    EXPECT_LE(longText->preferredHeight(), longRow.h) << "and stays inside its row";
    EXPECT_LE(longRow.bottom(), list.bottom());
    EXPECT_LE(longRow.right(), list.right());
    // Option 0 was chosen above, so its row's background must differ from that of the other row.
    EXPECT_NE(world.find("Dropdown List/Item 0")->getComponent<engine::ui::Image>()->color(),
              world.find("Dropdown List/Item 1")->getComponent<engine::ui::Image>()->color())
        << "the chosen option is highlighted";
    EXPECT_NE(world.find("Dropdown Shadow"), nullptr);
    // Closes the list without a choice, so the next part starts with the dropdown shut.
    click({1200, 700});

    questions.clearOptions();
    click(questions.object());
    EXPECT_FALSE(questions.isExpanded()) << "no options and no notice: nothing opens";
    questions.setEmptyNotice("No questions offline", "AlertInfo");
    click(questions.object());
    ASSERT_TRUE(questions.isExpanded());
    ASSERT_NE(world.find("Dropdown List/Empty Notice/Empty Icon"), nullptr);
    EXPECT_EQ(world.find("Dropdown List/Empty Notice/Item Label")->getComponent<engine::ui::Text>()->text(),
              "No questions offline");
    // The notice can be clicked like a row and closes the list, but it has no index to choose.
    click(*world.find("Dropdown List/Empty Notice"));
    EXPECT_FALSE(questions.isExpanded());
    EXPECT_EQ(questions.value(), -1) << "the notice is no choice";
}

TEST_F(ControlsTest, AScrollViewFollowsItsBarAndDrags) {
    auto& view = Controls::scrollView(nullptr, "Log", {100, 100, 400, 200});
    engine::render::RectTransform* content = view.content();
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject* line = world.createObject("Line", &content->object());
        line->addComponent<engine::ui::Text>("Line " + std::to_string(i)).setFontSize(20);
    }
    frame();
    // Twenty lines must make the content more than twice as tall as the 200-unit view, or the
    // scroll checks below would have too little room.
    ASSERT_GT(content->size().y, 400.0f);
    const float top = content->screenRect().y;
    EXPECT_FLOAT_EQ(top, 100.0f) << "position 1 shows the top";
    // The handle's size is the visible share of the content: 200 out of more than 400 is less than
    // a half.
    EXPECT_LT(view.verticalScrollbar()->size(), 0.5f);

    view.verticalScrollbar()->setValue(0.0f);
    frame();
    // The view starts at 100 and is 200 high, so its lower edge is at 300.
    EXPECT_FLOAT_EQ(content->screenRect().bottom(), 300.0f) << "position 0 shows the bottom";

    presentation.input().press({200, 200});
    presentation.input().move({200, 250});
    presentation.input().release({200, 250});
    frame();
    // The content moves one to one with the pointer, from 300 to 350, which brings earlier lines
    // into view and so raises the position above 0.
    EXPECT_FLOAT_EQ(content->screenRect().bottom(), 350.0f) << "dragged down by 50";
    EXPECT_GT(view.verticalNormalizedPosition(), 0.0f);

    presentation.input().scroll({200, 200}, 100.0f);
    frame();
    // Such a large wheel step goes past the top, and the position stops at 1.
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1.0f);
}

TEST_F(ControlsTest, AScrollBarsHandleFollowsThePointer) {
    auto& bar = Controls::scrollBar(nullptr, "Bar", {100, 100, 20, 300});
    bar.setSize(0.25f);
    std::vector<float> told;
    bar.onValueChanged.subscribe([&told](float value) { told.push_back(value); });
    frame();
    // A new bar has its handle at the upper end, where the track starts.
    EXPECT_FLOAT_EQ(bar.handleRect()->screenRect().y, 100.0f);
    // The track runs from y = 100 to 400, so the press falls in its last unit and drives the value
    // to 0.
    presentation.input().press({110, 399});
    presentation.input().release({110, 399});
    frame();
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    EXPECT_FLOAT_EQ(bar.handleRect()->screenRect().bottom(), 400.0f);
    // Press and release at one point make a single change, so it is told once.
    ASSERT_EQ(told.size(), 1u);
}

TEST_F(ControlsTest, AScrollBarsHandleKeepsItsMinimumLengthAndStillReachesBothEnds) {
    auto& bar = Controls::scrollBar(nullptr, "Bar", {100, 100, 20, 300});
    bar.setSize(0.01f);
    frame();
    // A share of 0.01 would give a handle of 3 units on the 300-unit track, so the minimum, here
    // the bar's width of 20, takes over.
    EXPECT_FLOAT_EQ(bar.handleRect()->screenRect().h, 20.0f) << "never thinner than the bar is wide";
    bar.setMinimumHandleLength(44.0f);
    frame();
    EXPECT_FLOAT_EQ(bar.handleRect()->screenRect().h, 44.0f);
    bar.setValue(0.0f);
    frame();
    // The travel has to be worked out from the real handle length: 300 - 44 leaves 256 units, and
    // value 0 puts the lower edge exactly on the track's end.
    EXPECT_FLOAT_EQ(bar.handleRect()->screenRect().bottom(), 400.0f);
    bar.setMinimumHandleLength(1000.0f);
    frame();
    EXPECT_FLOAT_EQ(bar.handleRect()->screenRect().h, 300.0f) << "never longer than the bar";
}

}  // namespace
