// The scene tree: parents and children, sibling order, transforms, activation through the
// hierarchy, finding objects and broadcasting notifications.
#include "engine/core/Engine.h"
#include "tests/support/Journal.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <any>

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class HierarchyTest : public ::testing::Test {
  protected:
    testing_support::TempDirectory data;
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine world{engine::EngineConfig{data.path(), {}, 1}};
};

// Compares with a tolerance, since rotation and division leave small rounding errors in floats.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The child's offset is scaled, then rotated, then moved: (10, 0) times 2 is (20, 0), turned by 90
// degrees it is (0, 20), and adding (100, 50) gives (100, 70).
TEST_F(HierarchyTest, WorldTransformComposesParentPositionScaleAndRotation) {
    SceneObject* parent = world.createObject("Parent");
    parent->setLocalPosition({100.0f, 50.0f, 0.0f});
    parent->setLocalScale({2.0f, 2.0f, 1.0f});
    parent->setLocalRotation(90.0f);
    SceneObject* child = world.createObject("Child", parent);
    child->setLocalPosition({10.0f, 0.0f, 0.0f});
    expectNear(child->position(), {100.0f, 70.0f, 0.0f});
    EXPECT_FLOAT_EQ(child->rotation(), 90.0f);
    expectNear(child->lossyScale(), {2.0f, 2.0f, 1.0f});

    // Setting a world position runs the same steps backwards: (-100, -50) relative to the parent,
    // turned back to (-50, 100), divided by 2, gives the local position (-25, 50).
    child->setPosition({0.0f, 0.0f, 0.0f});
    expectNear(child->position(), {0.0f, 0.0f, 0.0f});
    expectNear(parent->inverseTransformPoint(child->position()), child->localPosition());
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldTransformWhenAsked) {
    SceneObject* a = world.createObject("A");
    a->setLocalPosition({10.0f, 10.0f, 0.0f});
    SceneObject* b = world.createObject("B");
    b->setLocalPosition({-5.0f, 3.0f, 0.0f});
    b->setLocalScale({0.5f, 0.5f, 1.0f});
    SceneObject* child = world.createObject("Child", a);
    child->setLocalPosition({1.0f, 2.0f, 0.0f});
    // By default the world transform is kept. The child stands at (11, 12), so under b its local
    // position becomes ((11 + 5) / 0.5, (12 - 3) / 0.5) = (32, 18), and its local scale 2 to
    // cancel the 0.5.
    child->setParent(b);
    expectNear(child->position(), {11.0f, 12.0f, 0.0f});
    expectNear(child->lossyScale(), {1.0f, 1.0f, 1.0f});
    // With false the local values stay as they are, so (32, 18) is carried over from b and the
    // child moves in the world.
    child->setParent(a, false);
    expectNear(child->localPosition(), {32.0f, 18.0f, 0.0f});
    EXPECT_EQ(child->path(), "A/Child");
}

TEST_F(HierarchyTest, AnObjectCannotBecomeItsOwnDescendant) {
    testing_support::LogCapture log;
    SceneObject* a = world.createObject("A");
    SceneObject* b = world.createObject("B", a);
    // Would close a cycle, as b is already below a. The call is refused with one error, and both
    // parent links stay as they were.
    a->setParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot become a child"), 1);
}

// Starting from a, b, c, moving a to the end gives b, c, a. Index -3 is clamped to 0 and gives c,
// b, a, and index 99 is clamped to the last place, 2.
TEST_F(HierarchyTest, SiblingIndexMovesWithinTheParentAndClamps) {
    SceneObject* parent = world.createObject("P");
    SceneObject* a = world.createObject("a", parent);
    SceneObject* b = world.createObject("b", parent);
    SceneObject* c = world.createObject("c", parent);
    a->setAsLastSibling();
    EXPECT_EQ(parent->children(), (std::vector<SceneObject*>{b, c, a}));
    c->setSiblingIndex(-3);
    EXPECT_EQ(parent->children(), (std::vector<SceneObject*>{c, b, a}));
    c->setSiblingIndex(99);
    EXPECT_EQ(c->siblingIndex(), 2);
    SceneObject* root2 = world.createObject("root2");
    // Objects without a parent have a sibling order too: this moves root2 ahead of the older root
    // P.
    root2->setAsFirstSibling();
    EXPECT_EQ(world.rootObjects().front(), root2);
}

TEST_F(HierarchyTest, ActivationFollowsTheHierarchyWithCallsOnlyForWhatChanges) {
    SceneObject* parent = world.createObject("Parent");
    parent->addComponent<Recorder>(journal, "parent");
    SceneObject* child = world.createObject("Child", parent);
    child->addComponent<Recorder>(journal, "child");
    SceneObject* hidden = world.createObject("Hidden", parent);
    hidden->addComponent<Recorder>(journal, "hidden");
    // Its own flag is off, so switching the parent on or off changes nothing for it and must
    // produce no entries.
    hidden->setActive(false);
    journal.clear();

    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The parent's state does not touch the child's own flag, which is why the child comes back
    // when the parent is switched on again.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(journal, (Journal{"parent.disable", "child.disable"}));
    journal.clear();
    parent->setActive(true);
    EXPECT_EQ(journal, (Journal{"parent.enable", "child.enable"}));
    EXPECT_FALSE(hidden->activeInHierarchy());

    journal.clear();
    // Moving an active object under an inactive parent counts as a deactivation, so the child gets
    // its disable call from setParent.
    child->setParent(hidden);
    EXPECT_EQ(journal, (Journal{"child.disable"}));
}

// Tags and component types are found on active objects only.
class Marker : public engine::Component {};

TEST_F(HierarchyTest, FindReturnsActiveObjectsOnly) {
    SceneObject* canvas = world.createObject("Canvas");
    SceneObject* panel = world.createObject("Panel", canvas);
    SceneObject* ok = world.createObject("OK", panel);
    ok->setTag("Main");
    ok->addComponent<Marker>();
    // An inactive double with the same name, tag and component type. If lookups did not filter by
    // activity, the type search below would return 2 objects.
    SceneObject* other = world.createObject("OK");
    other->setActive(false);
    other->setTag("Main");
    other->addComponent<Marker>();

    // A plain name is found at any depth, while a name with slashes is followed from a root.
    EXPECT_EQ(world.find("OK"), ok);
    EXPECT_EQ(world.find("Canvas/Panel/OK"), ok);
    EXPECT_EQ(world.find("Canvas/Nothing"), nullptr);
    EXPECT_EQ(world.findWithTag("Main"), ok);
    EXPECT_EQ(world.findObjectsOfType<Marker>().size(), 1u);
    // Makes ok inactive through its parent, its own flag still on, so the lookups have to go by
    // the state in the hierarchy.
    panel->setActive(false);
    EXPECT_EQ(world.find("OK"), nullptr);
    EXPECT_EQ(world.find("Canvas/Panel/OK"), nullptr);
    EXPECT_EQ(world.findWithTag("Main"), nullptr);
    EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(canvas->findChild("Panel/OK"), ok);  // a child lookup sees inactive children too
}

class Listener : public engine::Component {
  public:
    Listener(Journal& journal, const std::string& name) {
        // The name is captured by copy, because the handler runs long after the constructor's
        // argument may be gone. The journal is captured by reference and has to outlive the
        // component.
        defineHandler("LanguageChanged", [&journal, name](const std::any& argument) {
            journal.push_back(name + ":" + std::any_cast<std::string>(argument));
        });
    }
};

TEST_F(HierarchyTest, BroadcastWalksDownFromEachActiveRootSkippingInactiveObjects) {
    SceneObject* first = world.createObject("First");
    first->addComponent<Listener>(journal, "first");
    first->addComponent<Marker>();  // has no handler: ignores the notification
    SceneObject* inner = world.createObject("Inner", first);
    inner->addComponent<Listener>(journal, "inner");
    SceneObject* hidden = world.createObject("Hidden", first);
    hidden->addComponent<Listener>(journal, "hidden");
    hidden->setActive(false);
    SceneObject* kept = world.createObject("Kept");
    kept->addComponent<Listener>(journal, "kept");
    // Kept objects are visited after those of the scene, so "kept" comes last below although it
    // was created before "second".
    world.keepAcrossLoads(kept);
    SceneObject* second = world.createObject("Second");
    second->addComponent<Listener>(journal, "second");

    // Has to be a std::string: the listeners use any_cast<std::string>, which throws for a string
    // literal stored as const char*.
    world.broadcast("LanguageChanged", std::string("ES"));
    EXPECT_EQ(journal, (Journal{"first:ES", "inner:ES", "second:ES", "kept:ES"}));
}

}  // namespace
