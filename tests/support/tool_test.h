// A test of the command-line tools: each runs in a scratch directory that is
// also the home directory, so no settings file of the machine's gets in.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/page_store.h"
#include "cli/command_line_tools.h"
#include "tests/support/machine_fixture.h"

class ToolTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    char pattern[] = "/tmp/txq-tool-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = std::string(pattern) + "/";
    const char* home = std::getenv("TXQ");
    savedHome_ = home ? std::optional<std::string>(home) : std::nullopt;
    setenv("TXQ", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (savedHome_)
      setenv("TXQ", savedHome_->c_str(), 1);
    else
      unsetenv("TXQ");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    InitPages();
  }
  int Run(std::vector<std::string> args) {
    out_ = {};
    return RunCommandLineTool(args, &out_);
  }
  std::string Path(const std::string& name) const { return dir_ + name; }

  std::string dir_;
  std::optional<std::string> savedHome_;
  ToolOutput out_;
};
