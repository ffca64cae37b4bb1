// The runner's command line.
#pragma once

#include <string>

#include "runner/Options.h"

namespace runner {

class CommandLine {
  public:
    enum class Result { Run, Help, Version, Error };
    // Fills `options`; on Error `error` says what is wrong.
    static Result parse(int argc, const char* const* argv, Options& options, std::string& error);
    static std::string usage(const char* program);
    // "coffeeshop 1.0.0"
    static std::string version();
};

}  // namespace runner
