// Where the script commands `tap-image FILE [N]` and `tap-text TEXT [N]` tap, and what a `back`
// that was answered otherwise says.
#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "runner/ScriptCommand.h"

namespace eng {
class Node;
}  // namespace eng

namespace runner {

// The centre on screen of the N-th shown node under `root` (N from 1; depth first, in the order
// of the snapshot's tree) whose image (tap-image) or text (tap-text) is the command's; nothing,
// with `error` saying what is shown instead, when there are fewer such nodes.
std::optional<eng::Point> tapTarget(const eng::Node* root, const ScriptCommand& command,
                                    std::string& error);

// The same in the running scene.
std::optional<eng::Point> tapTarget(const ScriptCommand& command, std::string& error);

// `back used` or `back unused` met the other answer: the message, naming the scene and frame.
std::string backAnswerMessage(bool used);

}  // namespace runner
