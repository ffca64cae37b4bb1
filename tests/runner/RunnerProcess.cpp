/*
 * Runs a program as a child process in a chosen directory and gives its output and exit status to
 * the tests. runToEnd sends the output to files and waits for the exit, while RunnerProcess keeps
 * pipes open so that a test can exchange lines with a live program. Both set up the child's
 * descriptors between fork and exec, and a child that cannot open a file, change directory or exec
 * ends with status 127.
 */
#include "tests/runner/RunnerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace runner_test {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Child side: replaces the process with the program; never returns.
[[noreturn]] void execIn(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir) {
    // _exit skips the exit handlers and stdio buffers the child inherited from the test process,
    // which would otherwise run or be flushed twice.
    if (chdir(workDir.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

int exitStatus(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, so it is repeated on EINTR. A child killed by a signal
    // gives -1, which no normal exit can, as those lie in 0 to 255.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void redirect(const std::string& path, int fd, int flags) {
    int file = open(path.c_str(), flags, 0644);
    if (file < 0) _exit(127);
    dup2(file, fd);
    close(file);
}

}  // namespace

RunResult runToEnd(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workDir) {
    // With files the child can write any amount while the parent only waits; an unread pipe would
    // fill up and block both.
    std::string outFile = workDir + "/.runner-stdout", errFile = workDir + "/.runner-stderr";
    pid_t pid = fork();
    if (pid == 0) {
        redirect("/dev/null", 0, O_RDONLY);
        redirect(outFile, 1, O_WRONLY | O_CREAT | O_TRUNC);
        redirect(errFile, 2, O_WRONLY | O_CREAT | O_TRUNC);
        execIn(program, args, workDir);
    }
    RunResult result;
    if (pid < 0) return result;
    result.status = exitStatus(pid);
    result.out = readFile(outFile);
    result.err = readFile(errFile);
    unlink(outFile.c_str());
    unlink(errFile.c_str());
    return result;
}

RunnerProcess::RunnerProcess(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workDir)
    : errFile_(workDir + "/.runner-stderr") {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return;
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        // dup2 has made the copies the program uses. If the child kept toChild[1], it would hold
        // its own input open and never see the end of it.
        close(toChild[0]);
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        redirect(errFile_, 2, O_WRONLY | O_CREAT | O_TRUNC);
        execIn(program, args, workDir);
    }
    // The parent drops the child's ends; with fromChild[1] still open here, reads would not report
    // the end of output after the child exits.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    // A runner that died must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
}

RunnerProcess::~RunnerProcess() {
    closeInput();
    if (out_ >= 0) close(out_);
    // After wait() the pid is -1 and no signal is sent. Otherwise the child is killed and then
    // reaped, so no zombie is left.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        exitStatus(pid_);
    }
}

void RunnerProcess::send(const std::string& line) {
    std::string text = line + "\n";
    size_t done = 0;
    while (in_ >= 0 && done < text.size()) {
        // write may take only part of the text, so the loop continues from where it stopped. A
        // broken pipe shows up as an error here, because SIGPIPE is ignored.
        ssize_t n = write(in_, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += size_t(n);
    }
}

bool RunnerProcess::readLine(std::string& line, double seconds) {
    // One deadline covers the whole call, however many chunks arrive.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            // A chunk can hold several lines: "ab\ncd" returns "ab" and keeps "cd" for the next
            // call. The buffer is searched before the clock is checked, so a complete buffered
            // line is returned even with no time left.
            line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Besides ending the wait, this keeps a negative timeout from poll, which would wait
        // without limit.
        if (out_ < 0 || left.count() <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, int(left.count())) <= 0) return false;
        char chunk[65536];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffered_.append(chunk, size_t(n));
    }
}

void RunnerProcess::closeInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

int RunnerProcess::wait() {
    // The input is closed first, since a program that reads to the end of its input would
    // otherwise not exit and this call would block.
    closeInput();
    if (pid_ <= 0) return -1;
    int status = exitStatus(pid_);
    // Marks the child as reaped: a second call returns -1 and the destructor leaves the pid alone.
    pid_ = -1;
    return status;
}

std::string RunnerProcess::errors() const {
    // Reads the file as it stands, so while the child runs this is only what it has written so
    // far.
    return readFile(errFile_);
}

}  // namespace runner_test
