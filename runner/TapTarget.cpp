/*
 * Finds the point that tap-image or tap-text should tap, and words the messages for a missing
 * target or an unexpected Back. A walk of the node tree gathers every visible match in order, and
 * the command's number picks one of them. The overload without a root searches the running scene
 * and adds scene and frame to the error.
 */
#include "runner/TapTarget.h"

#include <vector>

#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "inspect/Snapshot.h"
#include "runner/Quote.h"

namespace runner {
namespace {

void collect(const eng::Node* node, const ScriptCommand& command,
             std::vector<const eng::Node*>& found) {
    if (!node->isVisible()) return;  // nothing below a hidden node shows either
    std::optional<std::string> name =
        command.kind == CommandKind::TapImage ? Snapshot::imageOf(node) : Snapshot::textOf(node);
    // A node is added before its children, so a matching parent gets a lower number than matches
    // below it.
    if (name && *name == command.text) found.push_back(node);
    for (const auto& child : node->getChildren()) collect(child.get(), command, found);
}

}  // namespace

std::optional<eng::Point> tapTarget(const eng::Node* root, const ScriptCommand& command,
                                    std::string& error) {
    const char* what = command.kind == CommandKind::TapImage ? "the image" : "the text";
    const size_t wanted = command.numbers.empty() ? 1 : size_t(command.numbers[0]);
    std::vector<const eng::Node*> found;
    if (root) collect(root, command, found);
    // The parser accepts N only from 1, so `wanted - 1` cannot wrap around.
    if (found.size() >= wanted) return Snapshot::worldCentreOf(found[wanted - 1]);
    error = "no shown node has " + std::string(what) + " " + quotedExcerpt(command.text);
    // With one match and N = 3 this reads: only 1 shown node has the text 'Play', not 3.
    if (!found.empty()) {
        error = "only " + std::to_string(found.size()) + " shown node" +
                (found.size() == 1 ? " has " : "s have ") + what + " " +
                quotedExcerpt(command.text) + ", not " + std::to_string(wanted);
    }
    return std::nullopt;
}

std::optional<eng::Point> tapTarget(const ScriptCommand& command, std::string& error) {
    eng::SceneManager& manager = eng::SceneManager::get();
    std::optional<eng::Point> target = tapTarget(manager.runningScene(), command, error);
    if (!target) {
        const char* screen = Snapshot::screenClassOf(manager.runningScene());
        error.append(" (scene '").append(screen ? screen : "none").append("', frame ");
        error.append(std::to_string(manager.frame())).append(")");
    }
    return target;
}

// `used` is the answer the game gave, not the one the script expected.
std::string backAnswerMessage(bool used) {
    eng::SceneManager& manager = eng::SceneManager::get();
    const char* screen = Snapshot::screenClassOf(manager.runningScene());
    std::string message = used ? "the game used the Back" : "the game did not use the Back";
    message.append(" (scene '").append(screen ? screen : "none").append("', frame ");
    message.append(std::to_string(manager.frame())).append(")");
    return message;
}

}  // namespace runner
