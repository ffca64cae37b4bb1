/*
 * Turns static methods of a Java class into the engine's asset source, its audio backend and the
 * path of the settings file. HostPlatform::bind fills one PlatformClass with method ids, and the
 * asset source and the audio hold that same object by reference, so bind has to run before either
 * is used. A null id is how they learn that the host lacks a method. Each host call then runs in
 * the same order: get the thread's environment, build the Java arguments, call, and clear what was
 * thrown before the result is used.
 */
#include "jni/HostPlatform.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/FileLocator.h"
#include "jni/HostCall.h"
#include "jni/JavaText.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace host {
namespace {

// A local reference, deleted when it goes out of scope.
template <typename T>
class Local {
  public:
    // Takes over `ref`, which may be null. A thread that stays in native code has no return to
    // Java that would free its local references, so they are deleted here.
    Local(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~Local() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    // A copy would delete the same reference a second time.
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

  private:
    JNIEnv* env_;
    T ref_;
};

// The key of methods_. With the signature appended, overloads of one name stay apart: "f" with
// "()V" is stored as "f()V".
std::string signatureOf(const javanames::HostMethod& m) {
    return std::string(m.name) + m.signature;
}

// What a host without the method loses.
const char* serviceOf(const javanames::HostMethod& m) {
    // Held as std::string so that the comparisons below look at the characters, not at the
    // pointers.
    const std::string name = m.name;
    if (name == javanames::kReadAsset.name) return "no image, font, text or sound can be read";
    if (name == javanames::kDataDirectory.name) return "nothing will be saved";
    if (name == javanames::kListAssets.name)
        return "each asset is looked for by reading it from the host";
    if (name.find("Music") != std::string::npos) return "that music control stays silent";
    return "that effect control stays silent";
}

// Host text in a message: control characters shown as \xNN, and no more than a line of it.
std::string printable(const std::string& text) {
    std::string out;
    // Unsigned, because a byte of 0x80 or more in a signed char would be negative and count as a
    // control character. As it is, UTF-8 beyond ASCII passes through unchanged.
    for (unsigned char c : text) {
        // Tested before each byte, so an escape begun at 199 may bring the text to 203 before the
        // dots are added.
        if (out.size() >= 200) {
            out += "...";
            break;
        }
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out;
}

// One of the host's failures on the log.
void warn(const std::string& line) {
    eng::logWarning("coffeeshop: " + line);
}

}  // namespace

int logcatPriority(eng::LogLevel level) {
    // android/log.h's values, which the platform keeps for ever.
    constexpr int kInfo = 4, kWarn = 5, kError = 6;
#ifdef __ANDROID__
    // The numbers are written out so that the function also builds without android/log.h; on
    // Android this checks them against the header.
    static_assert(kInfo == ANDROID_LOG_INFO && kWarn == ANDROID_LOG_WARN &&
                  kError == ANDROID_LOG_ERROR);
#endif
    switch (level) {
        case eng::LogLevel::Info:
            return kInfo;
        case eng::LogLevel::Warning:
            return kWarn;
        case eng::LogLevel::Error:
            return kError;
    }
    return kWarn;
}

void logToLogcat(eng::LogLevel level, std::string_view line) {
    // The tag names the game: a line's own "coffeeshop: " would say it twice.
    constexpr std::string_view kOwnPrefix = "coffeeshop: ";
    // substr stops at the end of the line, so a line shorter than the prefix simply does not
    // match. "coffeeshop: ready" is logged as "ready".
    if (line.substr(0, kOwnPrefix.size()) == kOwnPrefix) line.remove_prefix(kOwnPrefix.size());
#ifdef __ANDROID__
    // The copy supplies the terminating NUL that the C function needs and a string_view does not
    // promise.
    __android_log_write(logcatPriority(level), "coffeeshop", std::string(line).c_str());
#else
    // The prefix goes back on, so a line carries it exactly once whether or not it came with it.
    eng::logToStandardError(level, std::string(kOwnPrefix).append(line));
#endif
}

// --- PlatformClass

PlatformClass::~PlatformClass() {
    // Process-lifetime in the library; only a test's instance may go, on its own attached thread.
    if (class_)
        if (JNIEnv* env = bridge::attachHostEnv()) env->DeleteGlobalRef(class_);
}

bool PlatformClass::bind(const char* path) {
    JNIEnv* env = bridge::attachHostEnv();
    if (!env) {
        warn("no Java VM: the host's assets, data folder and sound are not available");
        return false;
    }
    // FindClass uses the class loader of the calling Java code. A natively attached thread without
    // a Java frame gets the system loader, which does not know the app's classes, so the thread
    // that binds matters.
    Local<jclass> cls(env, env->FindClass(path));
    if (bridge::clearPendingException(env) || !cls) {
        warn(std::string("the host has no class ") + path +
             ": no assets, data folder or sound from the host");
        return false;
    }
    // The local reference ends with this function. The global one also keeps the class loaded, and
    // the method ids stay valid only as long as it is.
    class_ = static_cast<jclass>(env->NewGlobalRef(cls.get()));
    if (!class_) {
        bridge::clearPendingException(env);
        warn("cannot keep the host's platform class");
        return false;
    }
    for (const javanames::HostMethod& m : javanames::kPlatformMethods) {
        jmethodID id = env->GetStaticMethodID(class_, m.name, m.signature);
        // A failed look-up leaves an exception that has to be cleared before the next turn of the
        // loop calls JNI again. The loop then goes on, so one missing method does not cost the
        // host the others.
        if (bridge::clearPendingException(env) || !id) {
            warn(std::string("the host's ") + path + " has no static " + m.name + " " +
                 m.signature + ": " + serviceOf(m));
            continue;
        }
        methods_[signatureOf(m)] = id;
    }
    // True even when methods were missing: callers find that out from method().
    return true;
}

jmethodID PlatformClass::method(const javanames::HostMethod& m) const {
    auto it = methods_.find(signatureOf(m));
    return it == methods_.end() ? nullptr : it->second;
}

// --- HostAssetSource

std::optional<std::string> HostAssetSource::fetch(const std::string& path) {
    jmethodID readAsset = platform_.method(javanames::kReadAsset);
    // Both tests come before any JNI work, so a malformed path never reaches the host.
    if (!readAsset || !eng::isAssetPath(path)) return std::nullopt;
    JNIEnv* env = bridge::attachHostEnv();
    if (!env) return std::nullopt;
    Local<jstring> jpath(env, newJavaString(env, path));
    if (!jpath) return std::nullopt;
    Local<jobject> result(
        env, env->CallStaticObjectMethod(platform_.javaClass(), readAsset, jpath.get()));
    if (bridge::clearPendingException(env)) {
        reported_(
            path, eng::LogLevel::Warning,
            "coffeeshop: the host failed to read the asset \"" + printable(path) + "\" (it threw)");
        return std::nullopt;
    }
    // Null without an exception is taken as "no such asset" and is not logged.
    if (!result) return std::nullopt;
    // The cast is unchecked: it relies on the signature in kReadAsset naming a byte array.
    auto array = static_cast<jbyteArray>(result.get());
    const jsize length = env->GetArrayLength(array);
    // Checked before the buffer is allocated. The limit is 64 << 20 = 67,108,864 bytes, and an
    // asset of exactly that size still passes.
    if (length < 0 || size_t(length) > kMaxAssetBytes) {
        reported_(path, eng::LogLevel::Warning,
                  "coffeeshop: the asset \"" + printable(path) +
                      "\" is too large to be one of this game's");
        return std::nullopt;
    }
    std::string bytes(size_t(length), '\0');
    env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    if (bridge::clearPendingException(env)) return std::nullopt;
    return bytes;
}

const std::set<std::string>* HostAssetSource::listing() {
    if (listAsked_) return listing_ ? &*listing_ : nullptr;
    // Set before the attempt, so a failure is remembered too and the host is not asked again.
    listAsked_ = true;
    jmethodID listAssets = platform_.method(javanames::kListAssets);
    if (!listAssets) return nullptr;
    JNIEnv* env = bridge::attachHostEnv();
    if (!env) return nullptr;
    Local<jobject> result(env, env->CallStaticObjectMethod(platform_.javaClass(), listAssets));
    if (bridge::clearPendingException(env)) {
        warn("the host failed to list its assets (it threw): each is read to find it");
        return nullptr;
    }
    if (!result) return nullptr;
    auto array = static_cast<jobjectArray>(result.get());
    const jsize count = env->GetArrayLength(array);
    if (count < 0 || size_t(count) > kMaxListedAssets) {
        warn("the host lists " + std::to_string(count) +
             " assets, more than this game has: each is read to find it");
        return nullptr;
    }
    std::set<std::string> paths;
    for (jsize i = 0; i < count; ++i) {
        // Each name is released at the end of its turn; otherwise a long list would pile up local
        // references and could exhaust the VM's table.
        Local<jstring> name(env, static_cast<jstring>(env->GetObjectArrayElement(array, i)));
        // The whole list is dropped, not just this entry: read() treats a path absent from the
        // list as missing, so a partial list would hide assets that exist.
        if (bridge::clearPendingException(env)) return nullptr;
        if (!name) continue;
        std::optional<std::string> path = utf8FromJava(env, name.get());
        // Only well-formed asset paths are ever read; anything else the host names is left out.
        if (path && eng::isAssetPath(*path)) paths.insert(*path);
    }
    // Stored only when complete. An empty array gives an empty set, which is not the same as
    // nullptr: every path then counts as missing, whereas nullptr makes read() try the host.
    listing_ = std::move(paths);
    return &*listing_;
}

std::optional<std::string> HostAssetSource::read(const std::string& path) {
    // The second test covers the time before the first successful read, when an empty path would
    // equal the empty lastPath_ and be answered as an asset of no bytes.
    if (path == lastPath_ && !lastPath_.empty()) return lastBytes_;
    if (const std::set<std::string>* held = listing(); held && !held->count(path))
        return std::nullopt;
    auto known = known_.find(path);
    // Only a known absence ends here. A path known to exist is fetched again unless it was the
    // last one read: reading a, b, a costs three fetches, reading a, a costs one.
    if (known != known_.end() && !known->second) return std::nullopt;
    std::optional<std::string> bytes = fetch(path);
    // Any failed fetch is recorded as absence, including a throw or an oversized asset, so the
    // path is not tried again.
    known_[path] = bytes.has_value();
    if (bytes) {
        lastPath_ = path;
        lastBytes_ = *bytes;
    }
    return bytes;
}

bool HostAssetSource::exists(const std::string& path) {
    if (const std::set<std::string>* held = listing()) return held->count(path) > 0;
    auto known = known_.find(path);
    if (known != known_.end()) return known->second;
    // Without a list the first question costs a full read, but its bytes stay in lastBytes_, so a
    // read() of the same path straight afterwards asks the host nothing.
    return read(path).has_value();
}

// --- HostAudio

std::optional<std::string> HostAudio::assetPath(const std::string& file) {
    std::optional<std::string> path = eng::FileLocator::get().locate(file);
    if (!path)
        reported_(file, eng::LogLevel::Warning,
                  "coffeeshop: the sound \"" + printable(file) +
                      "\" is not among the assets: it stays silent");
    return path;
}

void HostAudio::reportThrow(JNIEnv* env, const javanames::HostMethod& m) {
    if (bridge::clearPendingException(env))
        reported_(m.name, eng::LogLevel::Warning,
                  std::string("coffeeshop: the host's ") + m.name +
                      " threw; the sound goes on without it");
}

void HostAudio::call(const javanames::HostMethod& m) {
    jmethodID id = platform_.method(m);
    if (!id) return;
    JNIEnv* env = bridge::attachHostEnv();
    if (!env) return;
    env->CallStaticVoidMethod(platform_.javaClass(), id);
    reportThrow(env, m);
}

void HostAudio::callWithPath(const javanames::HostMethod& m, const std::string& file, bool withLoop,
                             bool loop) {
    // Looked up before the file is located, so a host without this method causes no messages about
    // missing sounds.
    jmethodID id = platform_.method(m);
    if (!id) return;
    std::optional<std::string> path = assetPath(file);
    if (!path) return;
    JNIEnv* env = bridge::attachHostEnv();
    if (!env) return;
    Local<jstring> jpath(env, newJavaString(env, *path));
    if (!jpath) return;
    // `withLoop` must agree with the signature of `m`: the VM takes the variable arguments as the
    // signature describes them and cannot notice a wrong count.
    if (withLoop)
        env->CallStaticVoidMethod(platform_.javaClass(), id, jpath.get(), jboolean(loop));
    else
        env->CallStaticVoidMethod(platform_.javaClass(), id, jpath.get());
    reportThrow(env, m);
}

void HostAudio::preloadEffect(const std::string& file) {
    callWithPath(javanames::kPreloadEffect, file, false, false);
}

unsigned HostAudio::playEffect(const std::string& file, bool loop) {
    jmethodID id = platform_.method(javanames::kPlayEffect);
    if (!id) return 0;
    std::optional<std::string> path = assetPath(file);
    if (!path) return 0;
    JNIEnv* env = bridge::attachHostEnv();
    if (!env) return 0;
    Local<jstring> jpath(env, newJavaString(env, *path));
    if (!jpath) return 0;
    const jint effect =
        env->CallStaticIntMethod(platform_.javaClass(), id, jpath.get(), jboolean(loop));
    // After a throw the returned number means nothing, so this is tested before `effect` is looked
    // at.
    if (env->ExceptionCheck()) {
        reportThrow(env, javanames::kPlayEffect);
        return 0;
    }
    if (effect <= 0) return 0;
    playing_.push_back(effect);
    // Effects that end by themselves are not removed from the list, so it is bounded here: the
    // 1025th id pushes out the oldest, which stopEffect then ignores.
    if (playing_.size() > kRememberedIds) playing_.pop_front();
    return unsigned(effect);
}

void HostAudio::stopEffect(unsigned id) {
    jmethodID stop = platform_.method(javanames::kStopEffect);
    auto it = std::find(playing_.begin(), playing_.end(), jint(id));
    if (id == 0 || id > 0x7FFFFFFFu || it == playing_.end()) return;
    // Forgotten even if the host has no stop method; stopping the same id again then does nothing.
    playing_.erase(it);
    if (!stop) return;
    JNIEnv* env = bridge::attachHostEnv();
    if (!env) return;
    env->CallStaticVoidMethod(platform_.javaClass(), stop, jint(id));
    reportThrow(env, javanames::kStopEffect);
}

void HostAudio::pauseAllEffects() {
    call(javanames::kPauseAllEffects);
}
void HostAudio::resumeAllEffects() {
    call(javanames::kResumeAllEffects);
}
void HostAudio::playBackgroundMusic(const std::string& file, bool loop) {
    callWithPath(javanames::kPlayBackgroundMusic, file, true, loop);
}
void HostAudio::stopBackgroundMusic() {
    call(javanames::kStopBackgroundMusic);
}
void HostAudio::pauseBackgroundMusic() {
    call(javanames::kPauseBackgroundMusic);
}
void HostAudio::resumeBackgroundMusic() {
    call(javanames::kResumeBackgroundMusic);
}

// --- the data folder

std::optional<std::string> hostDataDirectory(const PlatformClass& platform) {
    jmethodID id = platform.method(javanames::kDataDirectory);
    if (!id) return std::nullopt;
    JNIEnv* env = bridge::attachHostEnv();
    if (!env) return std::nullopt;
    Local<jobject> result(env, env->CallStaticObjectMethod(platform.javaClass(), id));
    if (bridge::clearPendingException(env)) {
        warn("the host failed to name its data folder (it threw): nothing will be saved");
        return std::nullopt;
    }
    // Null and malformed text both give nullopt here; `result` tells them apart for the message
    // below.
    std::optional<std::string> folder = utf8FromJava(env, static_cast<jstring>(result.get()));
    auto refuse = [&](const char* why) -> std::optional<std::string> {
        std::string line = "the host's data folder ";
        if (folder) line.append("\"").append(printable(*folder)).append("\" ");
        warn(line.append(why).append(": nothing will be saved"));
        return std::nullopt;
    };
    if (!folder) return refuse(result ? "is no text" : "is missing");
    if (folder->empty() || folder->front() != '/') return refuse("is not an absolute path");
    // This includes NUL, at which the file system calls would cut the path short.
    for (char c : *folder)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return refuse("holds a control character");
    while (folder->size() > 1 && folder->back() == '/') folder->pop_back();
    // Every part of the path must name itself: "a/../b" is refused rather than resolved.
    if (folder->size() > 1 && !eng::isAssetPath(folder->substr(1)))
        return refuse("has empty, \".\" or \"..\" parts");
    std::error_code ec;
    // The outcome is left to the next line, which accepts a folder that already existed and
    // refuses a plain file or a failed creation. The error_code forms report failure without
    // throwing.
    std::filesystem::create_directories(*folder, ec);
    if (!std::filesystem::is_directory(*folder, ec)) return refuse("is not a folder");
    return folder;
}

// --- HostPlatform

HostPlatform& HostPlatform::get() {
    // Never destroyed: the engine may use its services until the process ends.
    static HostPlatform* platform = new HostPlatform;
    return *platform;
}

void HostPlatform::bind() {
    if (bound_) return;
    // Set first, so a failed bind is final for the process.
    bound_ = true;
    if (!class_.bind()) return;
    // The root becomes empty before joining: "/" gives "/settings.txt" and not "//settings.txt",
    // while "/data/x" gives "/data/x/settings.txt".
    if (std::optional<std::string> folder = hostDataDirectory(class_))
        settingsFile_ = (*folder == "/" ? std::string() : *folder) + "/" + kSettingsFileName;
}

eng::AssetSource* HostPlatform::assetSource() {
    return class_.method(javanames::kReadAsset) ? &assets_ : nullptr;
}

eng::AudioBackend* HostPlatform::audio() {
    // The class alone is enough: HostAudio skips each sound method that is missing.
    return class_.bound() ? &audio_ : nullptr;
}

}  // namespace host
