// The host's platform (assets, data folder, sound) against real Java host classes in a VM with JNI
// checks on: a full host, an older host without some methods, a host whose methods all throw, and
// answers the library must refuse.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/FileLocator.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "jni/HostPlatform.h"
#include "jni/JavaText.h"
#include "tests/jni/JvmTest.h"

namespace jvmtest {
namespace {

namespace fs = std::filesystem;
using Calls = std::vector<HostCallSeen>;

// These tests bind a host::PlatformClass to one of several Java host classes, build the asset
// source and the audio on top of it, and check two things: what the library returned and which
// calls the Java side logged. How the host answers is set through a static configure call, so a
// setting holds until the next one replaces it. Reading the log also empties it, so an expectation
// covers only the calls made since the previous reading. An asset source is a local of the test,
// while the file locator that uses it is shared by the whole process.
constexpr const char* kPlatformHost = "com/lumostudio/coffeeshop/testhost/PlatformHost";

class PlatformTest : public JvmTest {
  protected:
    // The base goes first, so the logs are empty before this fixture touches the VM. A fatal
    // failure here skips the test body, but TearDown still runs.
    void SetUp() override {
        JvmTest::SetUp();
        // mkdtemp writes the generated name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/platform-jvm-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        configure(ASSETS_DIR, dir_.c_str(), "sounds/Bump.mp3", false);
    }
    // The test's asset source is already destroyed here, so the shared locator must let go of its
    // address before another test looks for a file. The base runs last, so that its checks for a
    // pending exception and for checker output also cover this cleanup.
    void TearDown() override {
        eng::FileLocator::get().setAssetSource(nullptr);
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
        JvmTest::TearDown();
    }

    // PlatformHost.configure(assets, data, cannotPlay, recordReads); a null `data` is a host
    // without a data folder.
    static void configure(const char* assets, const char* data, const char* cannotPlay,
                          bool recordReads) {
        JNIEnv* env = harness().env();
        // A fatal assertion in this helper returns from configure only; the calling test goes on,
        // marked as failed.
        jclass cls = env->FindClass(kPlatformHost);
        ASSERT_NE(cls, nullptr);
        jmethodID m = env->GetStaticMethodID(
            cls, "configure", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Z)V");
        ASSERT_NE(m, nullptr);
        jstring a = env->NewStringUTF(assets);
        // A null pointer is passed on as a Java null, which is different from the empty string:
        // the data folder test gives both.
        jstring d = data ? env->NewStringUTF(data) : nullptr;
        jstring c = env->NewStringUTF(cannotPlay);
        env->CallStaticVoidMethod(cls, m, a, d, c, jboolean(recordReads));
        EXPECT_FALSE(env->ExceptionCheck());
        // Local references are released by hand because tests call configure repeatedly, one of
        // them in a loop. Left to pile up, they could make the JNI checker print a warning, which
        // the base TearDown counts as a failure.
        for (jobject ref : {jobject(a), jobject(d), jobject(c), jobject(cls)})
            if (ref) env->DeleteLocalRef(ref);
    }

    std::string dir_;
};

TEST_F(PlatformTest, AFullHostGivesAssetsItsDataFolderAndSound) {
    host::PlatformClass platform;
    ASSERT_TRUE(platform.bind(kPlatformHost));
    for (const javanames::HostMethod& m : javanames::kPlatformMethods)
        EXPECT_NE(platform.method(m), nullptr) << m.name;
    EXPECT_EQ(host::hostDataDirectory(platform), dir_);

    // Assets: the host lists what it holds once; the bytes of the checkout's file are found by
    // their bare name and read once, and an asset the host lacks is never asked for.
    configure(ASSETS_DIR, dir_.c_str(), "sounds/Bump.mp3", true);
    host::HostAssetSource assets(platform);
    eng::FileLocator::get().setAssetSource(&assets);
    const std::string lumo = fileBytes(fs::path(ASSETS_DIR) / "images/Lumo.png");
    ASSERT_FALSE(lumo.empty());
    EXPECT_EQ(eng::FileLocator::get().locate("Lumo.png"), "images/Lumo.png");
    // readBytes and assetPngSize both need the content of this file, yet the log expected below
    // holds a single readAsset: the second request is served from what was already read.
    EXPECT_EQ(eng::FileLocator::get().readBytes("Lumo.png"), lumo);
    EXPECT_EQ(eng::assetPngSize("images/Lumo.png")->width, eng::pngSize(lumo)->width);
    EXPECT_FALSE(eng::FileLocator::get().readBytes("Nothing.png"));
    EXPECT_FALSE(eng::FileLocator::get().readBytes("Nothing.png"));
    EXPECT_TRUE(eng::FileLocator::get().locate("fontmap.txt"));
    EXPECT_EQ(hostCalls(), (Calls{call("listAssets"), call("readAsset", "images/Lumo.png")}));
    configure(ASSETS_DIR, dir_.c_str(), "sounds/Bump.mp3", false);

    // Sound: asset paths, the host's own ids, and only those go back to it.
    host::HostAudio audio(platform);
    // Bare names are resolved through the locator, which still uses the host's asset list, so the
    // host receives "sounds/Title.mp3".
    audio.preloadEffect("Title.mp3");
    const unsigned title = audio.playEffect("Title.mp3", false);
    const unsigned bump = audio.playEffect("Bump.mp3", true);  // this host cannot play it
    EXPECT_EQ(title, 1u);
    // An id of 0 means that nothing is playing.
    EXPECT_EQ(bump, 0u);
    audio.stopEffect(title);
    audio.stopEffect(title);  // already stopped
    audio.stopEffect(77);     // never given by the host
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.playBackgroundMusic("Ingame.ogg", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.playEffect("Missing.mp3", false);  // not among the assets: never asked for
    EXPECT_EQ(
        hostCalls(),
        (Calls{call("preloadEffect", "sounds/Title.mp3"), call("playEffect", "sounds/Title.mp3"),
               call("playEffect", "sounds/Bump.mp3 loop"), call("stopEffect", "1"),
               call("pauseAllEffects"), call("resumeAllEffects"),
               call("playBackgroundMusic", "sounds/Ingame.ogg loop"), call("pauseBackgroundMusic"),
               call("resumeBackgroundMusic"), call("stopBackgroundMusic")}));
}

TEST_F(PlatformTest, AHostWithoutSomeMethodsLosesOnlyThoseServices) {
    host::PlatformClass platform;
    // Binding succeeds although methods are missing. A missing one shows up as a null from
    // method(), and only the service that needs it falls away.
    ASSERT_TRUE(platform.bind("com/lumostudio/coffeeshop/testhost/PlatformWithoutMusic"));
    EXPECT_EQ(platform.method(javanames::kStopBackgroundMusic), nullptr);  // other signature
    EXPECT_FALSE(host::hostDataDirectory(platform));
    host::HostAssetSource assets(platform);
    eng::FileLocator::get().setAssetSource(&assets);
    // Without listAssets, an asset is found by reading it in each folder in turn, once.
    configure(ASSETS_DIR, dir_.c_str(), "", true);
    EXPECT_EQ(eng::FileLocator::get().readBytes("Lumo.png"),
              fileBytes(fs::path(ASSETS_DIR) / "images/Lumo.png"));
    // This adds no call to the log: the two reads made for readBytes, first the bare name and then
    // the one under images/, have settled where the asset is.
    EXPECT_TRUE(eng::FileLocator::get().locate("Lumo.png"));
    EXPECT_EQ(hostCalls(),
              (Calls{call("readAsset", "Lumo.png"), call("readAsset", "images/Lumo.png")}));
    configure(ASSETS_DIR, dir_.c_str(), "", false);
    host::HostAudio audio(platform);
    // Neither music call may appear in the log below, while the effect after them still plays and
    // stops.
    audio.playBackgroundMusic("Ingame.ogg", true);
    audio.stopBackgroundMusic();
    const unsigned id = audio.playEffect("Title.mp3", false);
    EXPECT_GT(id, 0u);
    audio.stopEffect(id);
    EXPECT_EQ(hostCalls(), (Calls{call("playEffect", "sounds/Title.mp3"),
                                  call("stopEffect", std::to_string(id))}));

    host::PlatformClass missing;
    // A failed class lookup leaves a Java exception in the VM; bind has to clear it, or the base
    // TearDown reports it as pending. The unbound object stays usable and answers as a host with
    // no methods.
    EXPECT_FALSE(missing.bind("com/lumostudio/coffeeshop/testhost/NoSuchPlatform"));
    EXPECT_EQ(missing.method(javanames::kReadAsset), nullptr);
    host::HostAssetSource none(missing);
    EXPECT_FALSE(none.read("images/Lumo.png"));
    host::HostAudio silent(missing);
    EXPECT_EQ(silent.playEffect("Title.mp3", false), 0u);
    silent.pauseAllEffects();
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(PlatformTest, AThrowingHostIsSilenceAndNothingElse) {
    host::PlatformClass platform;
    ASSERT_TRUE(platform.bind("com/lumostudio/coffeeshop/testhost/ThrowingPlatform"));
    host::HostAssetSource assets(platform);
    // The log below shows the order: listAssets throws, so the source falls back to asking for the
    // path itself, and that throws too.
    EXPECT_FALSE(assets.read("images/Lumo.png"));
    EXPECT_FALSE(assets.exists("images/Lumo.png"));  // remembered: not asked again
    EXPECT_FALSE(host::hostDataDirectory(platform));
    eng::FileLocator::get().setAssetRoot(ASSETS_DIR);  // the sounds are found on disk
    host::HostAudio audio(platform);
    audio.preloadEffect("Title.mp3");
    EXPECT_EQ(audio.playEffect("Title.mp3", true), 0u);
    // playEffect returned 0, so the host has given out no id 1 to stop.
    audio.stopEffect(1);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.playBackgroundMusic("Ingame.ogg", true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    EXPECT_EQ(hostCalls(), (Calls{call("listAssets"), call("readAsset", "images/Lumo.png"),
                                  call("dataDirectory"), call("preloadEffect", "sounds/Title.mp3"),
                                  call("playEffect", "sounds/Title.mp3"),
                                  call("playBackgroundMusic", "sounds/Ingame.ogg")}));
}

// A host that fails on every call is asked again and again as the game looks for its pictures
// and sounds: each path and each method is on the log once, at warning, whatever the calls.
TEST_F(PlatformTest, AHostFailureIsSaidOncePerPathAndMethod) {
    std::vector<std::string> lines;
    eng::setLogSink([&](eng::LogLevel level, std::string_view line) {
        EXPECT_EQ(level, eng::LogLevel::Warning) << line;
        // The text is copied, since a string_view does not own the characters it shows.
        lines.emplace_back(line);
    });
    {
        // The inner block ends the lives of the source and the audio while the sink is still in
        // place, so a line logged during their destruction would be caught too.
        host::PlatformClass platform;
        ASSERT_TRUE(platform.bind("com/lumostudio/coffeeshop/testhost/ThrowingPlatform"));
        host::HostAssetSource assets(platform);
        eng::FileLocator::get().setAssetSource(&assets);
        host::HostAudio audio(platform);
        // Three rounds of five requests make fifteen failures, but each expected line may appear
        // once.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_FALSE(eng::FileLocator::get().readBytes("images/Lumo.png"));
            EXPECT_FALSE(eng::FileLocator::get().readBytes("images/Coffee.png"));
            EXPECT_FALSE(eng::FileLocator::get().locate("sounds/Title.mp3"));
            audio.pauseAllEffects();
            audio.resumeAllEffects();
        }
        eng::FileLocator::get().setAssetSource(nullptr);
    }
    // The sink holds a reference to the local `lines`, so it is removed before the test returns.
    eng::setLogSink(nullptr);
    // The locator may try more than one path for a name; whichever it asks, each is said once.
    std::vector<std::string> said = lines;
    // Sorting brings equal lines together, which is what adjacent_find needs to spot a repeat. It
    // works on a copy, so the failure message shows the lines in the order they came.
    std::sort(said.begin(), said.end());
    EXPECT_EQ(std::adjacent_find(said.begin(), said.end()), said.end())
        << testing::PrintToString(lines);
    for (const char* expected : {
             "coffeeshop: the host failed to read the asset \"images/Coffee.png\" (it threw)",
             "coffeeshop: the host failed to read the asset \"images/Lumo.png\" (it threw)",
             "coffeeshop: the host failed to read the asset \"sounds/Title.mp3\" (it threw)",
             "coffeeshop: the host's pauseAllEffects threw; the sound goes on without it",
             "coffeeshop: the host's resumeAllEffects threw; the sound goes on without it",
         })
        EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1) << expected;
}

TEST_F(PlatformTest, TheDataFolderMustBeAnAbsoluteFolderOfItsOwn) {
    const std::string file = dir_ + "/a-file";
    // The temporary stream closes at the end of this statement, so the file exists before the
    // cases run.
    std::ofstream(file) << "x";
    struct Case {
        const char* what;
        std::optional<std::string> given;  // nullopt: the host answers null
        std::optional<std::string> folder;
    };
    // With dir_ as /tmp/x, "/tmp/x//" comes back as "/tmp/x", and "/tmp/x/files" is accepted
    // although nothing has created it beforehand. "/tmp/x/../etc" is refused even though it is
    // absolute, because it leads out to /tmp/etc.
    const Case cases[] = {
        {"the folder", dir_, dir_},
        {"trailing slashes", dir_ + "//", dir_},
        {"a new folder inside", dir_ + "/files", dir_ + "/files"},
        {"null", std::nullopt, std::nullopt},
        {"empty", std::string(), std::nullopt},
        {"relative", std::string("files"), std::nullopt},
        {"dot-dot", dir_ + "/../etc", std::nullopt},
        {"a control character", dir_ + "/a\nb", std::nullopt},
        {"a file", file, std::nullopt},
    };
    host::PlatformClass platform;
    ASSERT_TRUE(platform.bind(kPlatformHost));
    for (const Case& c : cases) {
        configure(ASSETS_DIR, c.given ? c.given->c_str() : nullptr, "", false);
        EXPECT_EQ(host::hostDataDirectory(platform), c.folder) << c.what;
    }
    // A refused name must not leave a folder behind on disk.
    EXPECT_FALSE(fs::exists(dir_ + "/a\nb"));
}

TEST_F(PlatformTest, OnlyUtf8ReachesTheVmAndComesBackIntact) {
    struct Case {
        const char* what;
        std::string utf8;
        bool valid;
    };
    // The overlong cases both spell "/" (0x2F) in more bytes than it needs. ED A0 80 would give
    // D800, half of a surrogate pair, and F4 90 80 80 gives 0x110000, one past the last code
    // point.
    const Case cases[] = {
        {"ascii", "images/Lumo.png", true},
        {"two-byte", "caf\xC3\xA9", true},
        {"beyond the BMP", "cup \xF0\x9F\x8D\xB0", true},
        {"lone continuation byte", "a\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short", "\xE2\x82", false},
    };
    JNIEnv* env = harness().env();
    for (const Case& c : cases) {
        jstring text = host::newJavaString(env, c.utf8);
        EXPECT_EQ(text != nullptr, c.valid) << c.what;
        if (!text) continue;
        // JNI's own UTF functions use a modified UTF-8 that writes a character beyond the BMP as
        // two three-byte halves. The four-byte case comes back equal only if the conversion goes
        // through UTF-16 or an equivalent route.
        EXPECT_EQ(host::utf8FromJava(env, text), c.utf8) << c.what;
        env->DeleteLocalRef(text);
    }
    // Four units for "cup " and two for the cake make six.
    EXPECT_EQ(host::utf16FromUtf8("cup \xF0\x9F\x8D\xB0")->size(), 6u);  // a surrogate pair
    // A high surrogate with nothing after it and a low one with nothing before it are both
    // refused, not replaced.
    EXPECT_FALSE(host::utf8FromUtf16(u"a\xD800"));
    EXPECT_FALSE(host::utf8FromUtf16(u"\xDC00z"));
}

}  // namespace
}  // namespace jvmtest
