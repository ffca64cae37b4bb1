// Reads back the runner's JSON snapshots in the tests.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace runner_test {

struct Json {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> members;

    bool isNull() const { return kind == Kind::Null; }
    // A member of an object; a null value when it is missing.
    const Json& operator[](const std::string& key) const;
    const Json& operator[](size_t index) const { return items.at(index); }
    bool has(const std::string& key) const { return members.count(key) != 0; }
    size_t size() const { return kind == Kind::Array ? items.size() : members.size(); }
};

// Parses one JSON text; nullopt (and `error`) if it is not valid JSON.
std::optional<Json> parseJson(const std::string& text, std::string* error = nullptr);

}  // namespace runner_test
