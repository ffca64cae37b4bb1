// The platform the Java host gives the library through the static methods of its platform class
// (bridge/JavaNames.h): the packaged assets, the folder of the settings file, and the sound. Only
// the library's JNI entries install it; the desktop and headless builds keep their own backends
// behind the same engine interfaces.
//
// The class and its methods are looked up once, on the game thread, when the platform is bound. A
// missing class or method is said once on the log and leaves that one service empty or silent.
// Every call is made with the care of the host bridge: exceptions the host throws are cleared,
// every local reference is freed, and no text reaches the VM that is not UTF-8.
#pragma once

#include <jni.h>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "bridge/JavaNames.h"
#include "engine/AssetSource.h"
#include "engine/Audio.h"
#include "engine/Log.h"

namespace host {

// The library's log on Android: logcat under the tag "coffeeshop", at the line's priority. The
// library's load entry installs it (eng::setLogSink); built for a desktop Java VM, as the tests
// are, it writes standard error.
void logToLogcat(eng::LogLevel level, std::string_view line);
// logcat's priority for a level of the log: ANDROID_LOG_INFO, ANDROID_LOG_WARN, ANDROID_LOG_ERROR.
int logcatPriority(eng::LogLevel level);

// The host's platform class with the methods it has.
class PlatformClass {
  public:
    PlatformClass() = default;
    PlatformClass(const PlatformClass&) = delete;
    PlatformClass& operator=(const PlatformClass&) = delete;
    ~PlatformClass();

    // Looks up the class by `path` and each of its methods. False when the class is missing.
    bool bind(const char* path = javanames::kPlatformClass);
    bool bound() const { return class_ != nullptr; }
    // The id of a method of javanames::kPlatformMethods, or nullptr when the host lacks it.
    jmethodID method(const javanames::HostMethod& m) const;
    jclass javaClass() const { return class_; }

  private:
    jclass class_ = nullptr;  // global reference
    std::map<std::string, jmethodID> methods_;
};

// Assets through readAsset. What the host holds is asked once (listAssets), so that finding an
// asset among the folders asks the host nothing and only assets it holds are read; a host that
// cannot list them has each path read to see whether it exists. Whether an asset exists is
// remembered for the process (packaged assets do not change), and the asset read last is kept, so
// finding an image, reading its header and decoding it cost the host one read.
class HostAssetSource : public eng::AssetSource {
  public:
    // A larger asset is refused: no asset of this game comes near it.
    static constexpr size_t kMaxAssetBytes = 64u << 20;
    // A longer list is not used: this game ships a few hundred assets.
    static constexpr size_t kMaxListedAssets = 100000;

    explicit HostAssetSource(const PlatformClass& platform) : platform_(platform) {}
    std::optional<std::string> read(const std::string& path) override;
    bool exists(const std::string& path) override;

  private:
    std::optional<std::string> fetch(const std::string& path);
    // The host's asset paths, asked on first use; nullptr when it cannot list them.
    const std::set<std::string>* listing();
    const PlatformClass& platform_;
    bool listAsked_ = false;
    std::optional<std::set<std::string>> listing_;
    std::map<std::string, bool> known_;
    std::string lastPath_, lastBytes_;
    eng::LogOnce reported_;  // paths the host failed on
};

// Sound through the host's effect and music methods. Names are located among the assets and
// passed by their asset path ("sounds/Title.mp3").
class HostAudio : public eng::AudioBackend {
  public:
    explicit HostAudio(const PlatformClass& platform) : platform_(platform) {}
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;

  private:
    std::optional<std::string> assetPath(const std::string& file);
    void call(const javanames::HostMethod& m);
    // Clears what the host threw, saying so once per method.
    void reportThrow(JNIEnv* env, const javanames::HostMethod& m);
    void callWithPath(const javanames::HostMethod& m, const std::string& file, bool withLoop,
                      bool loop);
    const PlatformClass& platform_;
    // Effect ids the host gave, so that only its own ids go back to it: the engine hands out ids
    // of its own for effects that could not play. The oldest are forgotten past kRememberedIds.
    static constexpr size_t kRememberedIds = 1024;
    std::deque<int> playing_;
    eng::LogOnce reported_;  // sounds not found, methods that threw
};

// The settings folder from dataDirectory: an absolute path without "." or ".." parts, created if
// missing, that is a folder. nullopt (with one message) otherwise.
std::optional<std::string> hostDataDirectory(const PlatformClass& platform);

// The file the settings live in, inside the data folder.
inline constexpr const char* kSettingsFileName = "settings.txt";

// The host's platform as the JNI entries use it: bound once, then its services handed to the
// engine. A service the host lacks is absent (nullptr, or an empty settings file), and the engine
// keeps what it had.
class HostPlatform {
  public:
    static HostPlatform& get();
    // Looks up the platform class and the data folder; called on the game thread by the first
    // native init. Later calls do nothing.
    void bind();
    // The host's assets, when it has readAsset.
    eng::AssetSource* assetSource();
    // The host's sound, when it has the platform class.
    eng::AudioBackend* audio();
    // The settings file inside the host's data folder, or empty (the settings then stay in
    // memory).
    const std::string& settingsFile() const { return settingsFile_; }

  private:
    HostPlatform() : assets_(class_), audio_(class_) {}
    bool bound_ = false;
    PlatformClass class_;
    HostAssetSource assets_;
    HostAudio audio_;
    std::string settingsFile_;
};

}  // namespace host
