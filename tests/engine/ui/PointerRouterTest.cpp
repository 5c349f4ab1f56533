// Press and release notifications and the rules of pointer delivery.
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTarget.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/Journal.h"

namespace {

using engine::render::Vec2;
using testing_support::Journal;

// Writes every notification it gets.
class Listener : public engine::Component, public engine::ui::PointerTarget {
  public:
    // Keeps a reference, not a copy, so the listeners of a test append to one shared journal and
    // the order of notifications across objects can be compared.
    explicit Listener(Journal& journal) : journal_(journal) {}
    bool acceptsPointer() const override { return accepting; }
    void onPointerDown(const engine::ui::PointerInfo&) override {
        journal_.push_back(object().name() + " down");
    }
    void onPointerUp(const engine::ui::PointerInfo&) override { journal_.push_back(object().name() + " up"); }
    void onPointerClick(const engine::ui::PointerInfo&) override {
        journal_.push_back(object().name() + " click");
    }
    void onPointerDrag(const engine::ui::PointerInfo& pointer) override {
        // Records the horizontal part alone, cut to a whole number: a move from x 150 to x 170 is
        // written as "drag 20".
        journal_.push_back(object().name() + " drag " + std::to_string(static_cast<int>(pointer.delta.x)));
    }
    void onPointerEnter() override {
        if (journalHover) {
            journal_.push_back(object().name() + " enter");
        }
    }
    void onPointerExit() override {
        if (journalHover) {
            journal_.push_back(object().name() + " exit");
        }
    }

    // Public so that a test can change the answer between two frames, even while a press is held.
    bool accepting{true};
    // Off by default, which keeps enter and exit lines out of the journals of tests that compare
    // presses, drags and clicks.
    bool journalHover{false};

  private:
    Journal& journal_;
};

class PointerRouterTest : public testing_support::UiFixture {
  protected:
    // Builds an object with an image and a listener and returns the listener. Tests reach the
    // scene object through object(), to hang a child on it or destroy it. The name becomes the
    // prefix of the journal lines.
    Listener& target(const std::string& name, const engine::render::Rect& area,
                     engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine::ui::Controls::place(parent, name, area);
        object.addComponent<engine::ui::Image>();
        return object.addComponent<Listener>(journal);
    }
    Journal journal;
};

TEST_F(PointerRouterTest, ComponentsThatAskAreToldOfPressesDragsReleasesAndClicks) {
    target("Card", {100, 100, 200, 200});
    frame();
    presentation.input().press({150, 150});
    // Queued behind the press and handled in the same frame, so the drag distance is measured from
    // the press point: 170 - 150 = 20. The release waits for a second frame.
    presentation.input().move({170, 150});
    frame();
    presentation.input().release({170, 150});
    frame();
    EXPECT_EQ(journal, (Journal{"Card down", "Card drag 20", "Card up", "Card click"}));
}

TEST_F(PointerRouterTest, TheTopmostTargetGetsTheEventAndDecorationsPassItUp) {
    target("Back", {100, 100, 200, 200});
    // Placed after Back and overlapping it. The click at (200, 200) lies in both and goes to
    // Front, so the later object is the upper one.
    Listener& front = target("Front", {150, 150, 200, 200});
    // The badge has no listener of its own. Its area is relative to Front, which starts at (150,
    // 150), so (160, 160) falls 10 units inside the badge.
    engine::ui::Controls::image(&front.object(), "Badge", {0, 0, 40, 40},
                                "");  // a decoration on the front card
    frame();
    click({200, 200});
    click({160, 160});  // on the badge: delivered to the card it sits on
    click({120, 120});
    EXPECT_EQ(journal, (Journal{"Front down", "Front up", "Front click", "Front down", "Front up",
                                "Front click", "Back down", "Back up", "Back click"}));
}

TEST_F(PointerRouterTest, ATargetThatRefusesSwallowsTheEvent) {
    target("Back", {100, 100, 200, 200});
    Listener& front = target("Front", {150, 150, 200, 200});
    // Back accepts and lies under the same point, yet the journal stays empty: a refusing target
    // still ends the search and the event does not fall through to what is below.
    front.accepting = false;
    frame();
    click({200, 200});
    EXPECT_TRUE(journal.empty());
}

TEST_F(PointerRouterTest, AReleaseAfterTheTargetStoppedAcceptingEndsThePressWithoutAClick) {
    Listener& card = target("Card", {100, 100, 200, 200});
    frame();
    presentation.input().press({150, 150});
    // This frame delivers the press while the card still accepts. Without it, press and release
    // would both be handled after the flag had changed, and "Card down" could not be expected.
    frame();
    card.accepting = false;
    presentation.input().release({150, 150});
    frame();
    // The card still hears of the release, so it can leave its pressed state, but gets no click.
    EXPECT_EQ(journal, (Journal{"Card down", "Card up"}));
}

// Press and release are handled in one frame for both sources. The difference is the exit, which
// touch reports between down and up, while the mouse reports it after moving away.
TEST_F(PointerRouterTest, AMouseStaysOverWhatItClickedButALiftedFingerLeavesIt) {
    using engine::input::PointerSource;
    struct Case {
        const char* name;
        PointerSource source;
        Journal expected;
    };
    const Case cases[] = {
        {"mouse", PointerSource::Mouse, {"Card enter", "Card down", "Card up", "Card click"}},
        {"touch", PointerSource::Touch, {"Card enter", "Card down", "Card exit", "Card up", "Card click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture and its journal live through both passes, so lines from the previous case
        // have to go first.
        journal.clear();
        Listener& card = target(std::string("Card"), {100, 100, 200, 200});
        card.journalHover = true;
        frame();
        presentation.input().press({150, 150}, c.source);
        presentation.input().release({150, 150}, c.source);
        frame();
        // Moves the mouse off the card in both cases. For touch this must add nothing, because the
        // exit has already been written.
        presentation.input().move({300, 300}, PointerSource::Mouse);
        frame();
        if (c.source == PointerSource::Mouse) {
            EXPECT_EQ(journal.back(), "Card exit") << "the mouse leaves when it moves away";
            // Takes the checked exit off, so that the rest can be compared with the expected
            // lines, which do not include it.
            journal.pop_back();
        }
        EXPECT_EQ(journal, c.expected);
        // Removes the card so the next pass does not stack a second one on the same area. The
        // reference must not be used after this.
        world.destroy(&card.object());
        frame();
    }
}

}  // namespace
