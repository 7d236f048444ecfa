#pragma once
// A fresh data home per test with open settings, and a scripted prompt in place of the
// message boxes.
#include "core/shell/DataHome.h"
#include "core/shell/ShareFunc.h"
#include "core/shell/SystemOptions.h"
#include "core/shell/UserPrompt.h"
#include "core/tickets/StoreFile.h"

#include "ui/UiHomeFixture.h"

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <string>

class ShellFixture : public UiHomeFixture {
protected:
    ShellFixture() : UiHomeFixture("jdx_ui_shell_") {}

    void SetUp() override { UiHomeFixture::SetUp(); }
    void TearDown() override { UiHomeFixture::TearDown(); }

    // A store of count tickets "01 02 03 04 05 06 NN"-like texts, all of one length.
    void WriteStore(int count, const std::filesystem::path& file = {}) {
        jdx::TStoreWriter writer(file.empty() ? Workspace->StorePath() : file);
        ASSERT_TRUE(writer.Open());
        for (int i = 0; i < count; ++i) {
            char text[32];
            std::snprintf(text, sizeof text, "01 02 03 04 05 %02d %02d", 6 + i / 24 % 24,
                          7 + i % 24);
            ASSERT_TRUE(writer.WriteRecord(text));
        }
        ASSERT_TRUE(writer.Commit());
    }
};
