// Every text of the panels reads against what is drawn behind it: for each text of the UI template
// (shown or not yet shown) the fill behind it is found from the layout (the nearest picture under it,
// else the card's face or its title band) and the contrast ratio of the text's colour against the
// lightest and the darkest colour of that fill must reach 4.5:1. The fills' colours are the ones the
// picture generator paints (tools/make-assets), gradient ends included.
#include "engine/render/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ui/PanelBase.h"
#include "tests/platform/ui/PanelsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

using engine::render::Color;
using panels_testing::PanelsTest;

constexpr float kMinimumRatio = 4.5f;
// The title band of a card with a header, in logical pixels from the card's top.
constexpr float kBandHeight = 72.0f;

Color Hex(int rgb) {
    return Color::fromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The colours a picture's face runs through, top to bottom (light end and face of its gradient).
const std::map<std::string, std::vector<Color>>& Fills() {
    static const std::map<std::string, std::vector<Color>> fills{
        {"ButtonPillBlue", {Hex(0x8fd0ff), Hex(0x3e9bff)}},
        {"ButtonPillGreen", {Hex(0xa6f28b), Hex(0x3fcf5a)}},
        {"ButtonPillOrange", {Hex(0xffd77a), Hex(0xffa51f)}},
        {"TabActive", {Hex(0x8fd0ff), Hex(0x3e9bff)}},
        {"TabIdle", {Hex(0xffffff), Hex(0xe8eef8)}},
        {"InputField", {Hex(0xffffff)}},
        {"Panel", {Hex(0xffffff), Hex(0xfffaf0)}},
        {"RecommendationSlot", {Hex(0xffffff), Hex(0xfffaf0)}},
        {"TrophyCountPlate", {Hex(0xffffff), Hex(0xfffaf0)}},
    };
    return fills;
}

const std::vector<Color> kCardFace{Hex(0xffffff), Hex(0xfffaf0)};
const std::vector<Color> kBand{Hex(0x8fd0ff), Hex(0x3e9bff)};

float Channel(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(Color c) {
    return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b);
}

float Ratio(Color a, Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color top, Color under) {
    return {top.r * top.a + under.r * (1.0f - top.a), top.g * top.a + under.g * (1.0f - top.a),
            top.b * top.a + under.b * (1.0f - top.a), 1.0f};
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, 1.0f};
}

struct Finding {
    std::string path;
    float ratio;
};

class PanelContrastTest : public PanelsTest {
  protected:
    // The fill behind a text: the first picture among its ancestors below the panel, else the card.
    std::vector<Color> FillBehind(const engine::SceneObject& text, const engine::SceneObject& panel) {
        for (const engine::SceneObject* at = &text; at && at != &panel; at = at->parent()) {
            for (const engine::ui::Image* image : at->getComponents<engine::ui::Image>()) {
                if (image->color().a < 0.5f) {
                    continue;  // a clear touch area, not a fill
                }
                const auto known = Fills().find(image->sprite());
                if (image->sprite().empty()) {
                    return {Over(image->color(), kCardFace.back())};
                }
                if (known == Fills().end()) {
                    unknown.push_back(image->sprite() + " behind " + Path(text));
                    return {};
                }
                std::vector<Color> tinted;
                for (Color c : known->second) {
                    tinted.push_back(Times(c, image->color()));
                }
                return tinted;
            }
        }
        const engine::SceneObject* card = FindCard(panel);
        if (card && card->getComponent<engine::ui::Image>()->sprite() == "PanelHeader") {
            const float cardTop = card->getComponent<engine::render::RectTransform>()->screenRect().y;
            const auto rect = text.getComponent<engine::render::RectTransform>()->screenRect();
            if (rect.y + rect.h / 2.0f < cardTop + kBandHeight) {
                return kBand;
            }
        }
        return kCardFace;
    }
    static const engine::SceneObject* FindCard(const engine::SceneObject& panel) {
        if (panel.name() == "Card" && panel.getComponent<engine::ui::Image>()) {
            return &panel;
        }
        for (const engine::SceneObject* child : panel.children()) {
            if (const engine::SceneObject* found = FindCard(*child)) {
                return found;
            }
        }
        return nullptr;
    }
    static std::string Path(const engine::SceneObject& object) {
        std::string path = object.name();
        for (const engine::SceneObject* at = object.parent(); at; at = at->parent()) {
            path.insert(0, at->name() + "/");
        }
        return path;
    }
    void Check(const engine::SceneObject& object, const engine::SceneObject& panel) {
        if (const auto* text = object.getComponent<engine::ui::Text>()) {
            for (Color fill : FillBehind(object, panel)) {
                const float ratio = Ratio(Over(text->color(), fill), fill);
                ++checked;
                if (ratio < kMinimumRatio) {
                    failing.push_back({Path(object), ratio});
                    break;
                }
            }
        }
        for (const engine::SceneObject* child : object.children()) {
            Check(*child, panel);
        }
    }

    std::vector<Finding> failing;
    std::vector<std::string> unknown;
    int checked{0};
};

TEST_F(PanelContrastTest, EveryTextOfEveryPanelReadsAgainstItsFill) {
    std::vector<const engine::SceneObject*> panels;
    for (const engine::SceneObject* child : root->children()) {
        if (child->getComponent<Vorsa::Framework::UI::PanelBase>()) {
            panels.push_back(child);
        }
    }
    ASSERT_GT(panels.size(), 10u);
    for (const engine::SceneObject* panel : panels) {
        Check(*panel, *panel);
    }
    EXPECT_GT(checked, 0);
    for (const Finding& f : failing) {
        ADD_FAILURE() << f.path << " reads at " << f.ratio << ":1";
    }
    for (const std::string& u : unknown) {
        ADD_FAILURE() << "no known fill colours for " << u;
    }
}

// The ratio itself, on pairs with known answers, so the check above measures what it claims.
TEST(ContrastRatio, MatchesKnownPairs) {
    EXPECT_NEAR(Ratio(Hex(0x000000), Hex(0xffffff)), 21.0f, 0.01f);
    EXPECT_NEAR(Ratio(Hex(0xffffff), Hex(0xffffff)), 1.0f, 0.001f);
    EXPECT_NEAR(Ratio(Hex(0x767676), Hex(0xffffff)), 4.54f, 0.01f);
}

}  // namespace
