// The drawing walk, the depth sort and painting only what changed.
#include "engine/render/Renderer.h"

#include "engine/render/ChangedArea.h"

#include "engine/core/Engine.h"
#include "engine/render/LogicalScreen.h"
#include "engine/render/RectMask.h"
#include "engine/render/SdlCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// Walks the scene tree into a list of drawables with their clips, sorts it by depth, records it as
// draw commands and paints them when they differ from the frame the canvas shows. A canvas that
// keeps its pixels gets just the changed area; otherwise the whole frame is painted, and its
// unchanged first commands may come from a layer texture. The canvas holds the shown frame and the
// layer, while the renderer counts how long a common start has lasted. Hit tests walk the same
// sorted list backwards.
void collect(SceneObject& object, std::optional<Rect> clip, std::vector<Renderer::Item>& out) {
    if (!object.activeInHierarchy() || object.isDestroyed()) {
        return;
    }
    // Masks get a pass of their own first, so a mask clips its object's drawables whatever the
    // order of the components. The clip is passed by value, so siblings are not affected by it.
    for (const auto& component : object.components()) {
        if (auto* mask = dynamic_cast<RectMask*>(component.get()); mask && mask->isActiveAndEnabled()) {
            const Rect area = mask->clipRect();
            clip = clip ? clip->intersection(area) : area;
        }
    }
    for (const auto& component : object.components()) {
        if (auto* drawable = dynamic_cast<Drawable*>(component.get());
            drawable && !drawable->isDestroyed() && drawable->enabled()) {
            out.push_back({drawable, clip});
        }
    }
    for (SceneObject* child : object.children()) {
        collect(*child, clip, out);
    }
}

}  // namespace

std::vector<Renderer::Item> Renderer::drawOrder() const {
    std::vector<Item> items;
    for (SceneObject* root : engine_.rootObjects()) {
        collect(*root, std::nullopt, items);
    }
    // The sort must be stable: at equal depth a parent stays below its children and an earlier
    // sibling below a later one.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.drawable->depth() < b.drawable->depth(); });
    return items;
}

void Renderer::record(DrawList& list) const {
    list.fill(Quad{logicalScreen(), 0.0f, {}, false, false}, background);
    std::optional<Rect> clip;
    for (const Item& item : drawOrder()) {
        if (item.clip != clip) {
            clip = item.clip;
            list.setClip(clip);
        }
        item.drawable->draw(list);
    }
    if (clip) {
        list.setClip(std::nullopt);
    }
}

Drawable* Renderer::hit(Vec2 point) const {
    const std::vector<Item> items = drawOrder();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->drawable->raycastTarget() && (!it->clip || it->clip->contains(point)) &&
            it->drawable->hitTest(point)) {
            return it->drawable;
        }
    }
    return nullptr;
}

bool Renderer::paint(SdlCanvas& canvas, bool force) {
    DrawList frame(canvas.outputScale());
    record(frame);
    const DrawList* shown = canvas.shownFrame();
    // Returning here also skips endFrame, so the canvas ages its caches by painted frames and not
    // by calls.
    if (!force && shown && *shown == frame) {
        return false;
    }
    std::optional<Rect> area;
    if (!force && shown && partialRepaints && canvas.keepsPixels()) {
        const Rect screen = logicalScreen();
        const Rect changed = changedArea(*shown, frame, screen);
        // Whole logical pixels, so that every clip cut to the area keeps the pixels it had.
        const float left = std::floor(changed.x);
        const float top = std::floor(changed.y);
        area = Rect{left, top, std::ceil(changed.right()) - left, std::ceil(changed.bottom()) - top}
                   .intersection(screen);
    }
    if (area) {
        // The kept pixels already spare the unchanged part; a layer would only cost its copy.
        canvas.dropLayer();
        layerFrames_ = 0;
        canvas.beginFrame(area, background);
        frame.replay(canvas, area);
    } else {
        paintWhole(canvas, shown, frame);
    }
    canvas.endFrame();
    // The move comes last because the painting above still reads the frame.
    canvas.setShownFrame(std::move(frame));
    return true;
}

void Renderer::paintWhole(SdlCanvas& canvas, const DrawList* shown, const DrawList& frame) {
    const auto& commands = frame.commands();
    std::size_t start = 0;
    if (!layers || !canvas.supportsLayers()) {
        canvas.dropLayer();
        layerFrames_ = 0;
    } else if (const auto* kept = canvas.layerCommands();
               kept && kept->size() <= commands.size() &&
               std::equal(kept->begin(), kept->end(), commands.begin())) {
        start = kept->size();
    } else {
        // Something under the layer changed (or there is none): count how long the start holds.
        canvas.dropLayer();
        const std::size_t shared = shown ? sharedPrefix(*shown, frame) : 0;
        if (shared >= kLayerMinCommands && shared < commands.size()) {
            // Keeps the shortest common start of the streak, so that it holds for each frame
            // counted: 40, 25 and 30 shared commands give 25, and the third frame reaches
            // kLayerFrames.
            layerCandidate_ = layerFrames_ > 0 ? std::min(layerCandidate_, shared) : shared;
            ++layerFrames_;
        } else {
            layerFrames_ = 0;
        }
        if (layerFrames_ >= kLayerFrames && canvas.paintLayer(frame, layerCandidate_)) {
            start = layerCandidate_;
            layerFrames_ = 0;
        }
    }
    canvas.beginFrame(std::nullopt, background);
    if (start > 0) {
        canvas.drawLayer();
        // The layer replaces the commands before start, their clip changes included, so the clip
        // in force at that point is set again. This follows the copy, which that clip would
        // otherwise cut.
        canvas.setClip(clipAfter(commands, start));
    }
    frame.replay(canvas, std::nullopt, start);
}

}  // namespace engine::render
