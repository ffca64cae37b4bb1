/*
 * Turns the state of the running game into text, as JSON for scripts or as a short summary for
 * people. Engine, globals and settings are read from their shared objects at the moment of the
 * call, while the audio and host events are handed in by the caller. The scene graph is written by
 * recursion from the running scene, and the public queries for image, text, centre and screen
 * class supply the same answers to the JSON as to an outside caller.
 */
#include "inspect/Snapshot.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <variant>

#include "app/GlobalsTable.h"
#include "campaign/GameEngine.h"
#include "engine/ContentScale.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace runner {
namespace {

void writePoint(JsonWriter& out, eng::Point p) {
    out.beginArray();
    out.value(p.x);
    out.value(p.y);
    out.endArray();
}

// The texture a node draws from, or nullptr.
const eng::Texture* textureOf(const eng::Node* node) {
    // A sprite or batch may have no texture, so the result can be null even for a node of a
    // drawing type.
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(node)) return sprite->getTexture();
    if (auto* batch = dynamic_cast<const eng::SpriteBatch*>(node)) return batch->getTexture();
    if (auto* atlas = dynamic_cast<const eng::LabelAtlas*>(node)) return atlas->getTexture();
    return nullptr;
}

void writeImage(JsonWriter& out, const eng::Node* node) {
    std::optional<std::string> image = Snapshot::imageOf(node);
    if (image)
        out.value(*image);
    else
        out.null();
}

// A label with empty text is written as "", a node that carries no text as null, so a script can
// tell them apart.
void writeText(JsonWriter& out, const eng::Node* node) {
    std::optional<std::string> text = Snapshot::textOf(node);
    if (text)
        out.value(*text);
    else
        out.null();
}

void writeGlobals(JsonWriter& out) {
    out.beginObject();
    for (const app::GameGlobal& global : app::gameGlobals()) {
        out.key(global.name);
        // Each global is held as a pointer to the live variable. The type it points to picks the
        // value() overload, so a new type in the variant needs an overload that takes it.
        std::visit([&](auto* value) { out.value(*value); }, global.value);
    }
    out.endObject();
}

// The caller vouches for count: only a bare pointer arrives here, so the length cannot be checked.
void writeIntArray(JsonWriter& out, const int* values, int count) {
    out.beginArray();
    for (int i = 0; i < count; ++i) out.value(values[i]);
    out.endArray();
}

void writeController(JsonWriter& out) {
    const GameEngine* controller = GameEngine::sharedEngine();
    out.beginObject();
    out.key("assembledOrder");
    // The lengths 6 and 3 are written out by hand here and below; if the arrays in GameEngine
    // change size, these must follow.
    writeIntArray(out, controller->assembledOrder, 6);
    out.key("placeTaken");
    writeIntArray(out, controller->placeTaken, 3);
    out.key("placeOrders");
    out.beginArray();
    for (const auto& order : controller->placeOrders) writeIntArray(out, order, 6);
    out.endArray();
    out.endObject();
}

void writeSettings(JsonWriter& out) {
    out.beginObject();
    for (const auto& [key, value] : eng::SettingsStore::get().values()) {
        out.key(key);
        // The type stored for the setting decides how it appears in the JSON.
        std::visit([&](auto v) { out.value(v); }, value);
    }
    out.endObject();
}

// Events keep the order of the list, so a script can follow the sequence of calls even within one
// frame.
void writeAudio(JsonWriter& out, const std::vector<headless::AudioEvent>& audio) {
    out.beginArray();
    for (const headless::AudioEvent& e : audio) {
        out.beginObject();
        out.key("frame").value(e.frame);
        out.key("op").value(e.op);
        out.key("name").value(e.name);
        out.key("loop").value(e.loop);
        out.key("id").value(e.id);
        out.endObject();
    }
    out.endArray();
}

void writeHost(JsonWriter& out, const std::vector<HostCallEvent>& host) {
    out.beginArray();
    for (const HostCallEvent& e : host) {
        out.beginObject();
        out.key("frame").value(e.frame);
        out.key("method").value(e.method);
        out.key("arg");
        // null means the call had no argument; an empty string is an argument that was empty.
        if (e.hasArg)
            out.value(e.arg);
        else
            out.null();
        out.endObject();
    }
    out.endArray();
}

// Counts the node itself and its whole subtree, hidden nodes included: a scene with one layer
// holding two sprites gives 1 + (1 + 1 + 1) = 4. Null gives 0, which covers the case of no running
// scene.
int countNodes(const eng::Node* node) {
    if (!node) return 0;
    int n = 1;
    for (const auto& child : node->getChildren()) n += countNodes(child.get());
    return n;
}

}  // namespace

std::optional<std::string> Snapshot::imageOf(const eng::Node* node) {
    if (auto* item = dynamic_cast<const eng::MenuItem*>(node)) {
        std::string file = item->imageFile();
        // A menu item's own answer is final: with no image file it has no image, and the texture
        // lookup below is not tried.
        if (file.empty()) return std::nullopt;
        return file;
    }
    if (const eng::Texture* texture = textureOf(node)) return texture->file();
    return std::nullopt;
}

std::optional<std::string> Snapshot::textOf(const eng::Node* node) {
    if (auto* label = dynamic_cast<const eng::LabelTTF*>(node)) return label->getString();
    if (auto* atlas = dynamic_cast<const eng::LabelAtlas*>(node)) return atlas->getString();
    if (auto* font = dynamic_cast<const eng::MenuItemFont*>(node)) return font->text();
    return std::nullopt;
}

// Local coordinates start at a corner of the content, so half the size is its centre wherever the
// anchor lies. Content of 40 by 20 gives the local point (20, 10), which the node's world
// transform then places.
eng::Point Snapshot::worldCentreOf(const eng::Node* node) {
    eng::Size content = node->getContentSize();
    return node->nodeToWorldTransform().apply({content.width / 2, content.height / 2});
}

// Looks at direct children only, not deeper. Callers must expect null: the JSON writes it as null
// and the summary prints a placeholder.
const char* Snapshot::screenClassOf(const eng::Scene* scene) {
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (child->screenClass()) return child->screenClass();
    return nullptr;
}

// Most keys are written for every node, with null where they do not apply, so a script can read
// them without first checking the type; "enabled" is the exception and appears for menu items
// only.
void Snapshot::writeNode(JsonWriter& out, const eng::Node* node) {
    out.beginObject();
    out.key("type").value(node->typeName());
    out.key("class").value(node->screenClass());
    out.key("image");
    writeImage(out, node);
    out.key("rect");
    auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    // A sprite without a texture has no meaningful cut-out, so its rect is null like that of other
    // nodes.
    if (sprite && sprite->getTexture()) {
        eng::Rect r = sprite->getTextureRect();
        out.beginArray();
        out.value(r.origin.x);
        out.value(r.origin.y);
        out.value(r.size.width);
        out.value(r.size.height);
        out.endArray();
    } else {
        out.null();
    }
    out.key("text");
    writeText(out, node);

    eng::Transform world = node->nodeToWorldTransform();
    eng::Size content = node->getContentSize();
    // The lengths of the transformed unit axes: the accumulated scale, whatever the rotation.
    float worldScaleX = std::hypot(world.a, world.b), worldScaleY = std::hypot(world.c, world.d);
    out.key("pos");
    // The node's own position as set on it, whereas "world" below is the centre of its content
    // after all transforms, so the two can differ even without a moved parent.
    writePoint(out, node->getPosition());
    out.key("world");
    writePoint(out, worldCentreOf(node));
    out.key("size");
    out.beginArray();
    // For a node 40 wide at scale 2 and turned a quarter, a is 0 and b is 2 in size, so the length
    // is 2 and the width 80. This is the size before rotation, not the box around the turned node,
    // and a negative scale still gives a positive size.
    out.value(content.width * worldScaleX);
    out.value(content.height * worldScaleY);
    out.endArray();
    out.key("scale");
    out.beginArray();
    out.value(node->getScaleX());
    out.value(node->getScaleY());
    out.endArray();
    out.key("rotation").value(node->getRotation());
    out.key("flipX").value(sprite ? sprite->isFlipX() : false);
    out.key("visible").value(node->isVisible());
    out.key("shown").value(node->isShown());
    out.key("opacity").value(int(node->getOpacity()));
    out.key("z").value(node->getZOrder());
    out.key("tag").value(node->getTag());
    out.key("actions").value(node->numberOfRunningActions());
    // A disabled button does not answer taps; a bot needs to know.
    if (auto* item = dynamic_cast<const eng::MenuItem*>(node))
        out.key("enabled").value(item->isEnabled());
    out.key("children");
    out.beginArray();
    // Children nest inside their parent's object, in the order the node holds them.
    for (const auto& child : node->getChildren()) writeNode(out, child.get());
    out.endArray();
    out.endObject();
}

std::string Snapshot::json(const std::vector<headless::AudioEvent>& audio,
                           const std::vector<HostCallEvent>& host) {
    eng::SceneManager& manager = eng::SceneManager::get();
    JsonWriter out;
    out.beginObject();
    out.key("frame").value(manager.frame());
    out.key("time").value(manager.gameTime());
    // Pixels of art per point; everything else in the snapshot is in points.
    out.key("contentScale").value(eng::contentScale());
    out.key("paused").value(manager.isPaused());
    out.key("pendingSceneChange").value(manager.hasPendingSceneChange());
    out.key("scenes");
    out.beginArray();
    // One entry per scene on the stack; a scene without a screen class leaves a null, so positions
    // still match the stack.
    for (const auto& scene : manager.sceneStack()) out.value(screenClassOf(scene.get()));
    out.endArray();
    out.key("root");
    // With no scene running the root is null, and the rest of the snapshot is still written.
    if (eng::Scene* running = manager.runningScene())
        writeNode(out, running);
    else
        out.null();
    out.key("globals");
    writeGlobals(out);
    out.key("controller");
    writeController(out);
    out.key("settings");
    writeSettings(out);
    out.key("settingsFlushes").value(eng::SettingsStore::get().flushCount());
    out.key("settingsFlushFailures").value(eng::SettingsStore::get().failedFlushCount());
    out.key("textures");
    out.beginArray();
    for (const std::string& file : eng::TextureCache::get().cachedFiles()) out.value(file);
    out.endArray();
    out.key("audio");
    writeAudio(out, audio);
    out.key("host");
    writeHost(out, host);
    out.endObject();
    return out.str();
}

std::string Snapshot::summary(const std::vector<headless::AudioEvent>& audio,
                              const std::vector<HostCallEvent>& host) {
    eng::SceneManager& manager = eng::SceneManager::get();
    std::string stack;
    for (const auto& scene : manager.sceneStack()) {
        const char* name = screenClassOf(scene.get());
        if (!stack.empty()) stack += " > ";
        stack += name ? name : "(no screen)";
    }
    // The map sorts by name, so the text does not depend on the order of calls: ops b, a, b give
    // "1 a, 2 b".
    std::map<std::string, int> ops;
    for (const headless::AudioEvent& e : audio) ++ops[e.op];
    std::string audioText;
    for (const auto& [op, count] : ops)
        audioText += (audioText.empty() ? "" : ", ") + std::to_string(count) + " " + op;
    std::string hostText;
    for (const HostCallEvent& e : host) {
        // Unlike the audio calls, host calls are listed one by one in order, repeats included.
        if (!hostText.empty()) hostText += ", ";
        hostText += e.method;
    }
    // Only this line goes through the fixed buffer; the lists, whose length has no bound, are
    // joined as strings.
    char head[160];
    std::snprintf(head, sizeof head, "frame %ld, %.2f s of game time%s\n", manager.frame(),
                  manager.gameTime(), manager.isPaused() ? ", paused" : "");
    std::string text = head;
    text += "scenes: " + (stack.empty() ? std::string("(none)") : stack) + "\n";
    text += "nodes on stage: " + std::to_string(countNodes(manager.runningScene())) + "\n";
    text += "textures cached: " + std::to_string(eng::TextureCache::get().size()) + "\n";
    text += "audio calls: " + (audioText.empty() ? std::string("none") : audioText) + "\n";
    text += "host calls: " + (hostText.empty() ? std::string("none") : hostText) + "\n";
    return text;
}

}  // namespace runner
