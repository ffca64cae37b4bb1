// libFuzzer target for the settings file parser: any bytes must parse without a crash, and what
// parses must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, eng::SettingsStore::Value> first;
    eng::SettingsStore::parse(text, first);
    std::string written = eng::SettingsStore::serialize(first);
    std::map<std::string, eng::SettingsStore::Value> second;
    if (!eng::SettingsStore::parse(written, second)) std::abort();  // our own output must parse
    if (first.size() != second.size()) std::abort();
    for (const auto& [key, value] : first) {
        auto it = second.find(key);
        if (it == second.end() || it->second.index() != value.index()) std::abort();
        // Floats compare by bits so that NaN round-trips count as equal.
        if (auto* f = std::get_if<float>(&value)) {
            float g = std::get<float>(it->second);
            if (std::memcmp(f, &g, sizeof g) != 0 && !(*f != *f && g != g)) std::abort();
        } else if (it->second != value) {
            std::abort();
        }
    }
    return 0;
}
