// Runs the real coffeeshop executable in the tests: either to the end with its output captured,
// or interactively, writing commands to its standard input and reading its answers.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace runner_test {

struct RunResult {
    int status = -1;  // exit status, or -1 if it did not exit normally
    std::string out, err;
};

// Runs `program args...` in `workDir` with standard input closed, and waits for it.
RunResult runToEnd(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workDir);

class RunnerProcess {
  public:
    RunnerProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workDir);
    ~RunnerProcess();
    RunnerProcess(const RunnerProcess&) = delete;
    RunnerProcess& operator=(const RunnerProcess&) = delete;

    void send(const std::string& line);  // adds the line break
    // The next line of standard output (without its break); false on end of output or when
    // nothing arrives within `seconds`.
    bool readLine(std::string& line, double seconds = 120);
    void closeInput();
    // Waits for the exit; the exit status, or -1.
    int wait();
    // What it wrote to standard error so far.
    std::string errors() const;

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffered_, errFile_;
};

}  // namespace runner_test
