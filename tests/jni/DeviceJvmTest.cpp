// The library as a phone runs it: a Java host that implements GamePlatform (assets from the
// checkout, a data folder of its own, the sound calls recorded) and the bridge's host class, in a
// VM with JNI checks on, and a rendering thread with a GLES 2.0 context current that makes every
// native call. Nothing is set up from C++: the asset root points nowhere and no settings file is
// opened, so what the game shows, hears and saves comes through the host.
#include <jni.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "campaign/GameEngine.h"
#include "campaign/GameGlobals.h"
#include "engine/ContentScale.h"
#include "engine/FileLocator.h"
#include "engine/Menu.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "platform/gles/egl/EglContext.h"
#include "shop/GameplayScene.h"
#include "tests/jni/JvmTest.h"
#include "tests/support/ShopStations.h"

namespace jvmtest {
namespace {

namespace fs = std::filesystem;

// A 960 x 640 phone: two pixels per design point.
constexpr int kWidthPx = 960, kHeightPx = 640;

gles::EglContext* gContext = nullptr;
std::string gContextError;

jboolean JNICALL makeContextCurrent(JNIEnv*, jclass, jint width, jint height) {
    if (!gContext) gContext = new gles::EglContext();
    return gContext->create(width, height, gContextError) ? JNI_TRUE : JNI_FALSE;
}
void JNICALL dropContext(JNIEnv*, jclass) {
    if (gContext) gContext->destroy();
}

class DeviceTest : public JvmTest {
  protected:
    void SetUp() override {
        JvmTest::SetUp();
        char tmpl[] = "/tmp/device-jvm-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        data_ = tmpl;
        JNIEnv* env = harness().env();
        jclass local = env->FindClass("com/lumostudio/coffeeshop/DeviceThread");
        ASSERT_NE(local, nullptr);
        thread_ = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        const JNINativeMethod natives[] = {
            {const_cast<char*>("makeContextCurrent"), const_cast<char*>("(II)Z"),
             reinterpret_cast<void*>(&makeContextCurrent)},
            {const_cast<char*>("dropContext"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(&dropContext)},
        };
        ASSERT_EQ(env->RegisterNatives(thread_, natives, 2), JNI_OK);
    }
    void TearDown() override {
        harness().env()->DeleteGlobalRef(thread_);
        std::error_code ec;
        fs::remove_all(data_, ec);
        JvmTest::TearDown();
    }

    // A static method of DeviceThread; its work runs on the rendering thread.
    template <typename... Args>
    void onThread(const char* name, const char* signature, Args... args) {
        JNIEnv* env = harness().env();
        jmethodID m = env->GetStaticMethodID(thread_, name, signature);
        ASSERT_NE(m, nullptr) << name;
        env->CallStaticVoidMethod(thread_, m, args...);
        ASSERT_FALSE(env->ExceptionCheck()) << name;
    }
    void frames(int n) { onThread("frames", "(I)V", jint(n)); }
    void touch(int phase, eng::Point design) {
        // Surface pixels, origin top left.
        onThread("touch", "(IIFF)V", jint(phase), jint(0), jfloat(design.x * 2),
                 jfloat((320 - design.y) * 2));
    }
    void tap(eng::Point design) {
        touch(0, design);
        frames(1);
        touch(2, design);
        frames(1);
    }
    void drag(eng::Point from, eng::Point to) {
        touch(0, from);
        for (int i = 1; i <= 10; ++i) {
            const float t = float(i) / 10;
            touch(1, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            frames(1);
        }
        touch(2, to);
        frames(1);
    }

    static eng::Node* screenLayer() {
        eng::Scene* scene = eng::SceneManager::get().runningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren())
            if (child->screenClass()) return child.get();
        return nullptr;
    }
    static std::string screen() {
        eng::Node* layer = screenLayer();
        return layer ? layer->screenClass() : "";
    }
    static void collectItems(eng::Node* node, std::vector<eng::MenuItem*>& out) {
        if (auto* item = dynamic_cast<eng::MenuItem*>(node))
            if (item->isShown() && item->isEnabled()) out.push_back(item);
        for (const auto& child : node->getChildren()) collectItems(child.get(), out);
    }
    static std::vector<eng::MenuItem*> itemsWithImage(const std::string& image) {
        std::vector<eng::MenuItem*> all, out;
        if (eng::Scene* scene = eng::SceneManager::get().runningScene()) collectItems(scene, all);
        for (eng::MenuItem* item : all)
            if (item->imageFile() == image) out.push_back(item);
        return out;
    }
    static eng::Point centreOf(const eng::Node* node) {
        const eng::Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    bool tapItem(const std::string& image) {
        for (int frame = 0; frame < 5 * 60; ++frame, frames(1)) {
            std::vector<eng::MenuItem*> items = itemsWithImage(image);
            if (items.empty()) continue;
            tap(centreOf(items[0]));
            frames(1);
            return true;
        }
        return false;
    }
    bool runUntil(double seconds, const std::function<bool()>& done) {
        for (int i = 0; i < int(seconds * 60); ++i, frames(1))
            if (done()) return true;
        return done();
    }

    // The calls the host received, those of one kind only.
    static std::vector<HostCallSeen> soundCalls(const std::vector<HostCallSeen>& calls) {
        std::vector<HostCallSeen> out;
        for (const HostCallSeen& c : calls)
            if (c.method.find("Effect") != std::string::npos ||
                c.method.find("Music") != std::string::npos)
                out.push_back(c);
        return out;
    }

    std::string data_;
    jclass thread_ = nullptr;
};

// The host's asset folder as the APK lays it out: the checkout's folders and, when the build drew
// them, images@2x/ beside them.
std::string apkAssets(const std::string& dir) {
#ifdef SCALED_IMAGES_DIR
    const fs::path folder = fs::path(dir) / "apk-assets";
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(ASSETS_DIR))
        fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    fs::create_directory_symlink(fs::path(SCALED_IMAGES_DIR) / "images@2x", folder / "images@2x");
    return folder.string();
#else
    (void)dir;
    return ASSETS_DIR;
#endif
}

TEST_F(DeviceTest, APhoneHostPlaysSavesAndPausesThroughTheNativesAlone) {
    eng::FileLocator::get().setAssetRoot("/nonexistent-asset-root");
    ASSERT_TRUE(eng::SettingsStore::get().path().empty());
    const std::string assetsDir = apkAssets(data_);
    {
        JNIEnv* env = harness().env();
        jclass host = env->FindClass("com/lumostudio/coffeeshop/testhost/PlatformHost");
        ASSERT_NE(host, nullptr);
        jmethodID configure = env->GetStaticMethodID(
            host, "configure", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V");
        jstring assets = env->NewStringUTF(assetsDir.c_str()),
                data = env->NewStringUTF(data_.c_str()), none = env->NewStringUTF("");
        env->CallStaticVoidMethod(host, configure, assets, data, none, JNI_TRUE);
        ASSERT_FALSE(env->ExceptionCheck());
        for (jobject ref : {jobject(assets), jobject(data), jobject(none), jobject(host)})
            env->DeleteLocalRef(ref);
    }

    // The rendering thread's surface is created: the library binds the host's platform.
    JNIEnv* env = harness().env();
    jmethodID start = env->GetStaticMethodID(thread_, "start", "(II)Z");
    const jboolean started = env->CallStaticBooleanMethod(thread_, start, kWidthPx, kHeightPx);
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_TRUE(started) << gContextError;
    onThread("surfaceCreated", "(II)V", jint(kWidthPx), jint(kHeightPx));
    EXPECT_EQ(eng::SettingsStore::get().path(), data_ + "/settings.txt");
    frames(1);
    EXPECT_EQ(screen(), "SplashScreen");

    // The title menu: its four buttons have the size of their pictures, read through the host.
    ASSERT_TRUE(runUntil(6, [] { return screen() == "MainMenu"; }));
    frames(4 * 60);  // the buttons slide in
    for (const char* image :
         {"zu_menu_start.png", "zu_menu_minigame.png", "zu_menu_more.png", "zu_menu_about.png"}) {
        std::vector<eng::MenuItem*> items = itemsWithImage(image);
        ASSERT_EQ(items.size(), 1u) << image;
        const std::optional<eng::ImageInfo> png =
            eng::pngSize(fileBytes(fs::path(ASSETS_DIR) / "images" / image));
        ASSERT_TRUE(png) << image;
        EXPECT_EQ(items[0]->getContentSize(), eng::Size(float(png->width), float(png->height)))
            << image;
#ifdef SCALED_IMAGES_DIR
        // Two pixels per point: the 2x picture, read through the host, sized in points.
        const eng::Texture* texture = eng::TextureCache::get().find(image);
        ASSERT_NE(texture, nullptr) << image;
        EXPECT_EQ(texture->scale(), 2) << image;
        EXPECT_EQ(texture->path(), std::string("images@2x/") + image);
        EXPECT_EQ(texture->pixelWidth(), png->width * 2) << image;
#endif
    }
    EXPECT_EQ(eng::contentScale(), 2);
    // The launch to the title menu read each asset it needed once, and asked for none the host
    // lacks: what the host holds it listed once.
    const std::vector<HostCallSeen> launch = hostCalls();
    std::map<std::string, int> reads;
    for (const HostCallSeen& c : launch)
        if (c.method == "readAsset") ++reads[c.arg];
    int readCalls = 0;
    for (const auto& [path, times] : reads) {
        readCalls += times;
        EXPECT_EQ(times, 1) << path << " read " << times << " times";
        EXPECT_TRUE(fs::is_regular_file(fs::path(assetsDir) / path))
            << path << " is not among the assets";
    }
    EXPECT_EQ(std::count_if(launch.begin(), launch.end(),
                            [](const HostCallSeen& c) { return c.method == "listAssets"; }),
              1);
    std::string paths;
    for (const auto& [path, times] : reads) paths += " " + path;
    std::printf("the launch to the title menu: %d readAsset calls for %zu assets:%s\n", readCalls,
                reads.size(), paths.c_str());
    // The splash preloaded every effect by its asset path as it handed over; the title plays its
    // tune.
    std::vector<HostCallSeen> sounds = soundCalls(launch);
    ASSERT_GE(sounds.size(), 10u);
    EXPECT_EQ(sounds.back(), call("playEffect", "sounds/Title.mp3"));
    sounds.pop_back();
    for (const HostCallSeen& c : sounds) {
        EXPECT_EQ(c.method, "preloadEffect");
        EXPECT_EQ(c.arg.rfind("sounds/", 0), 0u) << c.arg;
        EXPECT_TRUE(fs::is_regular_file(fs::path(ASSETS_DIR) / c.arg)) << c.arg;
    }

    // Start, a normal game: the shop plays its music.
    ASSERT_TRUE(tapItem("zu_menu_start.png"));
    ASSERT_EQ(screen(), "DifficultySelect");
    ASSERT_TRUE(tapItem("zu_menu_normal.png"));
    ASSERT_EQ(screen(), "GameplayScene");
    std::vector<HostCallSeen> entering = soundCalls(hostCalls());
    ASSERT_FALSE(entering.empty());
    EXPECT_EQ(entering.back(), call("playBackgroundMusic", "sounds/Ingame.ogg loop"));

    // A customer comes to the counter and is served by touches: the stations of its order, then
    // the cup dragged onto it.
    auto* shop = dynamic_cast<GameplayScene*>(screenLayer());
    ASSERT_NE(shop, nullptr);
    int place = 0;
    ASSERT_TRUE(runUntil(30, [&] {
        for (int p = 0; p < 3; ++p)
            if (shop->waiting[p]) place = p + 1;
        return place != 0;
    }));
    for (int code : GameEngine::sharedEngine()->placeOrders[place - 1]) {
        if (code == 0) continue;
        bool tapped = false;
        for (const std::string& image : testing_support::stationImagesFor(code)) {
            std::vector<eng::MenuItem*> items = itemsWithImage(image);
            if (items.empty()) continue;
            tap(centreOf(items[0]));
            tapped = true;
            break;
        }
        ASSERT_TRUE(tapped) << "no station for item " << code;
    }
    hostCalls();
    drag({160, 60}, shop->customerSprites[place - 1]->getPosition());
    EXPECT_GT(score, 0);
    const std::vector<HostCallSeen> served = soundCalls(hostCalls());
    ASSERT_GE(served.size(), 2u);
    EXPECT_EQ(served[0], call("playEffect", "sounds/swoosh.mp3"));

    // The level is passed; the next one is saved to the settings file in the host's data folder.
    score = goalScore;
    ASSERT_TRUE(runUntil(2, [] { return screen() == "ResultsScreen"; }));
    ASSERT_TRUE(runUntil(7, [] { return screen() == "GameplayScene"; }));
    std::map<std::string, eng::SettingsStore::Value> saved;
    EXPECT_TRUE(eng::SettingsStore::parse(fileBytes(data_ + "/settings.txt"), saved));
    EXPECT_EQ(saved, eng::SettingsStore::get().values());
    ASSERT_TRUE(saved.count("levelSave"));
    EXPECT_EQ(std::get<int>(saved["levelSave"]), 2);
    for (const char* key : {"scoreSave", "goalSave", "patienceSave", "spawnSave", "movementSave"})
        EXPECT_TRUE(saved.count(key)) << key;

    // The activity goes to the background and comes back: the game and its sound hold meanwhile.
    frames(30);
    hostCalls();
    const double before = eng::SceneManager::get().gameTime();
    onThread("background", "()V");
    frames(60);
    EXPECT_EQ(eng::SceneManager::get().gameTime(), before);
    const std::vector<HostCallSeen> away = soundCalls(hostCalls());
    onThread("foreground", "()V");
    frames(1);
    EXPECT_GT(eng::SceneManager::get().gameTime(), before);
    const std::vector<HostCallSeen> back = soundCalls(hostCalls());
    EXPECT_EQ(away,
              (std::vector<HostCallSeen>{call("pauseBackgroundMusic"), call("pauseAllEffects")}));
    ASSERT_GE(back.size(), 2u);
    EXPECT_EQ(std::vector<HostCallSeen>(back.begin(), back.begin() + 2),
              (std::vector<HostCallSeen>{call("resumeBackgroundMusic"), call("resumeAllEffects")}));

    onThread("stop", "()V");
}

}  // namespace
}  // namespace jvmtest
