// What a script sees of the running game: a JSON snapshot of the engine, the scene graph, the
// game's globals, the settings, the textures, and the recorded audio and host calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "inspect/HostCallLog.h"
#include "inspect/JsonWriter.h"
#include "platform/headless/AudioRecorder.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace runner {

class Snapshot {
  public:
    // The whole snapshot as one line of JSON (no line break).
    static std::string json(const std::vector<headless::AudioEvent>& audio,
                            const std::vector<HostCallEvent>& host);
    // A few human-readable lines about the running game, for people at a terminal.
    static std::string summary(const std::vector<headless::AudioEvent>& audio,
                               const std::vector<HostCallEvent>& host);
    // The screen class of a scene: that of its first child that has one, or nullptr.
    static const char* screenClassOf(const eng::Scene* scene);
    // The image a node draws (a sheet's file for a sprite cut from it or a batch, a menu item's
    // normal image, a digit label's character image), or nothing.
    static std::optional<std::string> imageOf(const eng::Node* node);
    // A label's or a text menu item's text, or nothing.
    static std::optional<std::string> textOf(const eng::Node* node);
    // Where the centre of the node's content shows on screen, in design points.
    static eng::Point worldCentreOf(const eng::Node* node);
    // One node and its subtree.
    static void writeNode(JsonWriter& out, const eng::Node* node);
};

}  // namespace runner
