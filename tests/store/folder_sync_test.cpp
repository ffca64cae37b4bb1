// The settings store makes its rename durable: after the new file replaces the old one, the folder
// itself is synced, and a folder that cannot be synced makes the flush fail. fsync is interposed
// here to watch (and break) what the store syncs.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SettingsStore.h"
#include "gtest/gtest.h"

namespace fs = std::filesystem;

namespace {

struct FolderSync {
    std::string settingsText;  // the settings file's contents when its folder was synced
};

std::vector<FolderSync> gFolderSyncs;
std::string gWatched;      // the settings file
int gFolderSyncErrno = 0;  // non-zero: folder syncs fail with this

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    struct stat st;
    if (!gWatched.empty() && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        gFolderSyncs.push_back({readFile(gWatched)});
        if (gFolderSyncErrno != 0) {
            errno = gFolderSyncErrno;
            return -1;
        }
    }
    return real(fd);
}

namespace {

class FolderSyncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/store-sync-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        gWatched = dir_ + "/settings.txt";
        gFolderSyncs.clear();
        gFolderSyncErrno = 0;
    }
    void TearDown() override {
        gWatched.clear();
        gFolderSyncErrno = 0;
        eng::SettingsStore::get().open("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string dir_;
};

TEST_F(FolderSyncTest, TheFolderIsSyncedAfterTheRenameAndItsFailureIsAFailedSave) {
    struct Case {
        const char* name;
        int folderErrno;
        bool saved;
    };
    const Case cases[] = {
        {"synced", 0, true},
        {"file system without folder sync", EINVAL, true},
        {"disk error", EIO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(gWatched);
        eng::SettingsStore& store = eng::SettingsStore::get();
        store.open(gWatched);
        store.setInteger("levelSave", 7);
        gFolderSyncs.clear();
        gFolderSyncErrno = c.folderErrno;
        EXPECT_EQ(store.flush(), c.saved);
        EXPECT_EQ(store.lastFlushFailed(), !c.saved);
        // One folder sync, made once the new file stood at its name.
        ASSERT_EQ(gFolderSyncs.size(), 1u);
        EXPECT_NE(gFolderSyncs[0].settingsText.find("int levelSave 7"), std::string::npos);
        gFolderSyncErrno = 0;
    }
}

}  // namespace
