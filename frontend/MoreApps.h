// The more games list: five of the studio's other games, each icon opening its store page.
#pragma once

#include <array>
#include <string>

#include "common/Screen.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

class MoreApps : public eng::Layer, public ScreenInput {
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
    // The entries in file order. A line missing from the file, or one whose fields are not a
    // caption, a bare .png file name and a package id ("com.example.game": dot-separated words of
    // letters, digits and underscores, each starting with a letter), gives an empty entry: no
    // icon, no caption, and a tap on its place opens nothing.
    static std::array<Entry, kEntryCount> loadEntries();
    static std::array<Entry, kEntryCount> parseEntries(const std::string& text);
    static bool validPackageId(const std::string& id);

    bool init() override;
    bool onBack() override;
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
