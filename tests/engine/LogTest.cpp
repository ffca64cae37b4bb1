// The library's one log: where its lines go while no sink is installed and once a host installs
// one, the level each of the library's own reporters gives its lines, and failures said once.
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/TextureCache.h"
#include "tests/engine/EngineFixture.h"

namespace engine_test {
namespace {

using Line = std::pair<eng::LogLevel, std::string>;
using Lines = std::vector<Line>;

// Keeps every line the log is given while it lives, as a host's sink would take them.
class Captured {
  public:
    Captured() {
        eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
    }
    ~Captured() { eng::setLogSink(nullptr); }
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;
    Lines lines;
};

class LogTest : public EngineTest {};

TEST_F(LogTest, LinesGoToStandardErrorUntilAHostInstallsItsSink) {
    testing::internal::CaptureStderr();
    eng::logWarning("coffeeshop: first");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "coffeeshop: first\n");

    testing::internal::CaptureStderr();
    {
        Captured sink;
        eng::logInfo("an info");
        eng::logError("an error");
        EXPECT_EQ(sink.lines,
                  (Lines{{eng::LogLevel::Info, "an info"}, {eng::LogLevel::Error, "an error"}}));
    }
    eng::logWarning("after the sink went");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after the sink went\n");
}

// The library's reporters reach the host's sink, with nothing left on standard error.
TEST_F(LogTest, TheSettingsStoreAndTheTextureCacheWriteThroughTheLog) {
    const std::string file = dir_ + "/settings.txt";
    const std::string blocker = dir_ + "/blocked";
    testing::internal::CaptureStderr();
    Lines lines;
    {
        Captured sink;
        EXPECT_EQ(eng::TextureCache::get().addImage("missing.png"), nullptr);
        EXPECT_EQ(eng::TextureCache::get().addImage("missing.png"), nullptr);

        {
            std::FILE* f = std::fopen(file.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fputs("not a settings line\n", f);
            std::fclose(f);
        }
        eng::SettingsStore& store = eng::SettingsStore::get();
        store.open(file);  // the damaged file is moved aside
        // A folder where the file should be: the save fails, then works once it is gone.
        ASSERT_EQ(std::rename((file + ".corrupt-1").c_str(), blocker.c_str()), 0);
        std::filesystem::create_directory(file);
        store.setInteger("levelSave", 2);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        std::filesystem::remove(file);
        EXPECT_TRUE(store.flush());
        store.open("");
        lines = sink.lines;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0],
              Line(eng::LogLevel::Warning, "texture cache: cannot load image \"missing.png\""));
    EXPECT_EQ(lines[1], Line(eng::LogLevel::Warning, "settings: " + file +
                                                         " has damaged lines; moved aside to " +
                                                         file + ".corrupt-1"));
    EXPECT_EQ(lines[2].first, eng::LogLevel::Error);
    EXPECT_EQ(lines[2].second.rfind("settings: cannot save " + file + ": ", 0), 0u)
        << lines[2].second;
    EXPECT_EQ(lines[3], Line(eng::LogLevel::Info, "settings: saved " + file + " again"));
}

TEST_F(LogTest, AFailureIsSaidOncePerKeyUntilForgotten) {
    Captured sink;
    eng::LogOnce once;
    EXPECT_TRUE(once("images/a.png", eng::LogLevel::Warning, "a failed"));
    EXPECT_FALSE(once("images/a.png", eng::LogLevel::Warning, "a failed again"));
    EXPECT_TRUE(once("images/b.png", eng::LogLevel::Error, "b failed"));
    EXPECT_TRUE(once.reported("images/a.png"));
    EXPECT_FALSE(once.reported("images/c.png"));
    once.clear();
    EXPECT_TRUE(once("images/a.png", eng::LogLevel::Warning, "a failed once more"));
    EXPECT_EQ(sink.lines, (Lines{{eng::LogLevel::Warning, "a failed"},
                                 {eng::LogLevel::Error, "b failed"},
                                 {eng::LogLevel::Warning, "a failed once more"}}));
}

}  // namespace
}  // namespace engine_test
