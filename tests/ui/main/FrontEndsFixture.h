#pragma once
// The window and jdx-cli on one data home: what the tests of both front ends share. A row of
// such a test drives the window (by its actions and controls) and the command line with the
// same inputs and compares files, messages and outcomes.
#include "MainFixture.h"

#include "support/StoreBytes.h"
#include "support/TestClock.h"

#include "core/shell/TextUtil.h"
#include "ui/tickets/fraChipCode.h"

#include <cstdlib>
#include <string>
#include <sys/wait.h>

class FrontEndsFixture : public MainFixture {
protected:
    struct TRun {
        int Status;
        std::string Out, Err;
    };
    TRun Cli(const std::string& args) {
        const auto out = Home / "cli-out.txt", err = Home / "cli-err.txt";
        const std::string command = "JDX_TODAY='" + std::string(jdx::testing::TestDay) +
                                    "' JDX_DEFAULTS='" JDX_DEFAULTS_BUILD_DIR "' '" JDX_CLI_PATH
                                    "' --home '" +
                                    Home.string() + "' " + args + " >'" + out.string() + "' 2>'" +
                                    err.string() + "' </dev/null";
        const int rc = std::system(command.c_str());
        return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, jdx::testing::ReadBytes(out),
                jdx::testing::ReadBytes(err)};
    }
    void Compound(const char* numbers) {
        Find<jdx::ui::TfraChipCode>("fraChipCode1")->SetSelected(numbers);
    }
    // The window's last message as the terminal prints it.
    std::string WindowText() const { return jdx::ReplaceAll(Prompt.LastText(), "\r\n", "\n"); }
};
