// The runner's command line.
#pragma once

#include <string>

#include "runner/Options.h"

namespace runner {

class CommandLine {
  public:
    enum class Result { Run, Help, Error };
    // Fills `options`; on Error `error` says what is wrong.
    static Result parse(int argc, const char* const* argv, Options& options, std::string& error);
    static std::string usage(const char* program);
};

}  // namespace runner
