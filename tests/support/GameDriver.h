// A small test driver for the game's screens: resets the engine, points it at the real assets,
// records audio and host calls, and runs frames and touches at the fixed 1/60 s step, the way a
// player's phone would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Launch.h"
#include "engine/Audio.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace testing_support {

struct AudioCall {
    long frame;
    // preload, play, stop, music, stopMusic, pauseMusic, resumeMusic, pauseEffects, resumeEffects
    std::string op;
    std::string name;
    bool loop = false;
    unsigned id = 0;
};

struct HostCallRecord {
    long frame;
    std::string method;
    bool hasArg = false;
    std::string arg;
};

class GameDriver {
  public:
    // Launches the game's services in a fresh engine context and a fresh game (every global at
    // its start value), with no screen on stage. Settings live in a fresh temporary directory
    // (settingsPath()).
    GameDriver();
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // The running launch ends and a new one starts in its place, as for a new test: a fresh
    // engine context, a fresh game, an empty data folder; no screen on stage.
    void relaunch();
    // Runs scene as the first scene and one frame, so it is on stage.
    void start(eng::Scene* scene);
    void frames(int n);
    // round(seconds * 60) frames.
    void advance(double seconds);
    // A touch begins at p, one frame, the touch ends, one frame.
    void tap(eng::Point p);
    void tap(float x, float y) { tap({x, y}); }
    void down(int id, eng::Point p);
    void move(int id, eng::Point p);
    void up(int id, eng::Point p);
    // The host cancels the touch (a call came in, a system gesture took the finger).
    void cancel(int id, eng::Point p);
    // Begin at a, `steps` moves each followed by a frame, end at b, one frame.
    void drag(eng::Point a, eng::Point b, int steps = 10);

    // The screen layer of the running scene (its first child with a screen class), or nullptr.
    eng::Node* screen() const;
    std::string screenClass() const;
    template <class T>
    T* screenAs() const {
        return dynamic_cast<T*>(screen());
    }

    const std::vector<AudioCall>& audio() const;
    const std::vector<HostCallRecord>& hostCalls() const;
    void clearLogs();
    // Names of the effects played (op "play") since the last clearLogs, in order.
    std::vector<std::string> effectsPlayed() const;
    std::vector<std::string> hostMethods() const;
    std::string settingsPath() const { return dir_ + "/settings.txt"; }
    const std::string& dataDir() const { return dir_; }

    // Depth-first search of the running scene for nodes.
    static void collect(eng::Node* root, std::vector<eng::Node*>& out);
    std::vector<eng::Node*> allNodes() const;
    // Nodes whose drawn image (sprite texture file or menu item's normal image) is `file`.
    std::vector<eng::Node*> nodesWithImage(const std::string& file) const;
    // Labels and text menu items showing `text`.
    std::vector<eng::Node*> nodesWithText(const std::string& text) const;
    // Where the node's content centre shows on screen.
    static eng::Point worldCentre(const eng::Node* node);
    // The file a node draws: a sprite's texture, a batch's texture, a menu item's normal image.
    static std::string imageOf(const eng::Node* node);

  private:
    void launch();
    void end();
    std::string dir_;
    std::unique_ptr<app::Launch> launch_;
};

}  // namespace testing_support
