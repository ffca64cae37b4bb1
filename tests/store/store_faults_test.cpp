// The settings store under faults: a process killed at random moments while it flushes, and files
// that are truncated, empty, binary, enormous or edited by hand.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/SettingsStore.h"
#include "gtest/gtest.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/store-faults-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Files moved aside by the store when it met a damaged file.
int corruptCopies(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt") != std::string::npos) ++n;
    return n;
}

// One whole generation of the flush loop's values, or an empty store.
void expectOneGeneration(const std::map<std::string, eng::SettingsStore::Value>& values, int kill) {
    if (values.empty()) return;
    ASSERT_TRUE(values.count("generation")) << "kill " << kill;
    int generation = std::get<int>(values.at("generation"));
    ASSERT_EQ(values.size(), 121u) << "kill " << kill << ": a partial generation";
    for (int k = 0; k < 40; ++k) {
        std::string key = "score" + std::to_string(k) + "Save";
        ASSERT_EQ(std::get<int>(values.at(key)), generation * 100 + k) << "kill " << kill;
        ASSERT_EQ(std::get<float>(values.at("speed" + std::to_string(k) + "Save")),
                  float(generation) + 0.25f);
        ASSERT_EQ(std::get<bool>(values.at("flag" + std::to_string(k) + "Save")),
                  (generation + k) % 2 == 0);
    }
}

TEST(StoreCrash, KilledWhileFlushingLeavesOldOrNewState) {
    TempDir dir;
    const fs::path file = dir.path / "settings.txt";
    srand48(20261223);
    int lastSeen = 0;
    const int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execl(FLUSH_LOOP, FLUSH_LOOP, file.c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        std::string reported;
        char buf[4096];
        ssize_t n;
        // Every other kill first waits until the child has completed a flush (a slow, loaded
        // machine may need long to start it), so that most kills land inside a later flush; the
        // rest land anywhere, start-up and the first flush included.
        if (kill % 2 == 1) {
            pollfd ready{out[0], POLLIN, 0};
            if (poll(&ready, 1, 20000) == 1 && (n = read(out[0], buf, sizeof buf)) > 0)
                reported.append(buf, size_t(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(lrand48() % 20000));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the flush loop stopped by itself";
        // The last generation the child reported as flushed must be on disk, or a later one.
        while ((n = read(out[0], buf, sizeof buf)) > 0) reported.append(buf, size_t(n));
        close(out[0]);
        int flushed = lastSeen;
        std::istringstream lines(reported);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                flushed = std::stoi(line);

        std::map<std::string, eng::SettingsStore::Value> values;
        if (fs::exists(file)) {
            ASSERT_TRUE(eng::SettingsStore::parse(readFile(file), values))
                << "kill " << kill << ": the file does not parse";
        }
        expectOneGeneration(values, kill);
        int onDisk = values.empty() ? 0 : std::get<int>(values.at("generation"));
        EXPECT_GE(onDisk, flushed) << "kill " << kill << ": a completed flush was lost";
        EXPECT_GE(onDisk, lastSeen) << "kill " << kill << ": the file went back in time";
        lastSeen = onDisk;
    }
    EXPECT_GT(lastSeen, 0) << "no flush ever completed";
    // Through the store's own loader too: it opens cleanly and moves nothing aside.
    eng::SettingsStore::get().open(file.string());
    EXPECT_EQ(eng::SettingsStore::get().getInteger("generation", -1), lastSeen);
    EXPECT_EQ(corruptCopies(dir.path), 0);
}

struct DamagedFile {
    const char* name;
    std::string contents;
    // Keys that must read back with their values; nothing else may appear.
    std::map<std::string, int> validInts;
    bool movedAside;
};

std::string binaryGarbage() {
    std::string s;
    for (int i = 0; i < 4096; ++i) s.push_back(char((i * 7919) % 256));
    return s;
}

std::string enormous() {
    std::string s = "int levelSave 3\n";
    s.reserve(64u << 20);
    while (s.size() < (64u << 20))
        s += "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
    return s;
}

class StoreDamagedFile : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(StoreDamagedFile, LoadsAsEmptyOrItsValidKeysAndKeepsTheBadFile) {
    const DamagedFile& c = GetParam();
    TempDir dir;
    const fs::path file = dir.path / "settings.txt";
    writeFile(file, c.contents);
    eng::SettingsStore& store = eng::SettingsStore::get();
    store.open(file.string());
    for (const auto& [key, value] : store.values()) {
        ASSERT_TRUE(c.validInts.count(key)) << c.name << ": invented key " << key;
        ASSERT_TRUE(std::holds_alternative<int>(value)) << c.name;
        EXPECT_EQ(std::get<int>(value), c.validInts.at(key)) << c.name;
    }
    if (c.movedAside) {
        EXPECT_EQ(corruptCopies(dir.path), 1) << c.name << ": the bad file was not kept aside";
    }
    // The game goes on: a write and a flush give a clean file that reads back.
    store.setInteger("highScore1Save", 120);
    ASSERT_TRUE(store.flush()) << c.name;
    std::map<std::string, eng::SettingsStore::Value> back;
    ASSERT_TRUE(eng::SettingsStore::parse(readFile(file), back)) << c.name;
    EXPECT_EQ(std::get<int>(back.at("highScore1Save")), 120) << c.name;
    if (c.movedAside) {
        EXPECT_EQ(corruptCopies(dir.path), 1) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamagedFile,
    ::testing::Values(
        DamagedFile{"empty", "", {}, false},
        DamagedFile{"truncated mid-line",
                    "int levelSave 4\nint scoreSave 12",
                    {{"levelSave", 4}, {"scoreSave", 12}},
                    false},
        DamagedFile{"truncated mid-word", "int levelSave 4\nint scoreS", {{"levelSave", 4}}, true},
        DamagedFile{"binary", binaryGarbage(), {}, true},
        DamagedFile{"enormous", enormous(), {{"levelSave", 3}}, true},
        DamagedFile{"hand-edited",
                    "# my edits\nint levelSave 7\nint  goalSave   90 \nfloat patienceSave lots\n"
                    "bool difficultySave maybe\nstring name bob\nint overflowSave 99999999999\n",
                    {{"levelSave", 7}, {"goalSave", 90}},
                    true}),
    [](const auto& testCase) {
        std::string n = testCase.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
