// The more games list: five of the studio's other games, each icon opening its store page.
#pragma once

#include <array>
#include <string>

#include "common/Screen.h"
#include "engine/Menu.h"
#include "engine/Node.h"

class MoreApps : public eng::Layer {
  public:
    static constexpr const char* kScreenClass = "MoreApps";
    static eng::Ref<MoreApps> create() { return createScreen<MoreApps>(); }
    static eng::Ref<eng::Scene> scene() { return createScreenScene<MoreApps>(); }
    ~MoreApps() override = default;

    static constexpr int kEntryCount = 5;
    static constexpr const char* kStorePrefix = "market://details?id=";

    // One advertised game, from the lines "caption<TAB>icon<TAB>package id" of moregames.tsv.
    struct Entry {
        std::string caption, icon, packageId;
    };
    // The entries in file order; lines missing from the file give empty entries.
    static std::array<Entry, kEntryCount> loadEntries();

    bool init() override;
    void onExit() override;

    virtual void buyEntry1(eng::MenuItem* sender);
    virtual void buyEntry2(eng::MenuItem* sender);
    virtual void buyEntry4(eng::MenuItem* sender);
    virtual void buyEntry3(eng::MenuItem* sender);
    virtual void buyEntry5(eng::MenuItem* sender);
    virtual void goBackToMain(eng::MenuItem* sender);

  private:
    void openStorePage(int entry);
    std::array<Entry, kEntryCount> entries_;
};
