// The r10 command line: subcommands and their options.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace r10::tools {

// A mistake in how the command was called (exit status 2).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Options of one subcommand, read in order: "--name value" pairs, flags and positional words.
class Arguments {
public:
    explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {}

    bool done() const { return next_ >= words_.size(); }
    const std::string& peek() const { return words_[next_]; }
    std::string take() { return words_[next_++]; }
    // The value after an option; a missing value is a usage error.
    std::string value(const std::string& option);

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

int runSql(Arguments arguments);
int runDemoDb(Arguments arguments);
int runReport(Arguments arguments);
int runView(Arguments arguments);

}  // namespace r10::tools
