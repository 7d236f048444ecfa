// The lottery the window opens on: a new home starts on the sample lottery, as the command
// line does, and a choice made in the window is the one the next start opens.
#include "ShellFixture.h"

#include <functional>

#include "core/shell/ExtIniFile.h"
#include "core/workspace/Workspace.h"
#include "ui/shell/frmMain.h"

using namespace jdx;
using namespace jdx::ui;

namespace {

class LotteryChoiceTest : public ShellFixture {
protected:
    // One run of the window: opened, shown, then act, then closed as the program closes it.
    int RunWindow(const std::function<void(TfrmMain&)>& act = {}) {
        Workspace->OpenSettings(); // a start reads jdx.ini afresh
        int opened = 0;
        {
            TfrmMain main(*Workspace, Hooks);
            main.show();
            opened = Workspace->CurrentLottery().LotteryID;
            if (act)
                act(main);
        }
        EXPECT_TRUE(Workspace->CloseDatabase());
        return opened;
    }
    // What another program's "lottery use" does meanwhile.
    void ChooseElsewhere(int lotteryId) {
        TExtIniFile other(Home / "jdx.ini");
        other.WriteInteger(SysSection, "CurLotteryID", lotteryId);
    }
    static void Choose(TfrmMain& main, int lotteryId) {
        TLotteryInfo info;
        main.Workspace().Lottery().GetLotteryInfo(lotteryId, info);
        main.SwitchToLottery(info);
    }
};

TEST_F(LotteryChoiceTest, ANewHomeOpensOnTheSampleAndEachChoiceSurvivesARestart) {
    EXPECT_EQ(RunWindow([](TfrmMain& main) { Choose(main, 1); }), 99);
    EXPECT_EQ(RunWindow([](TfrmMain& main) { Choose(main, 99); }), 1);
    // Another program switched meanwhile; choosing the lottery the window opened with is
    // still a choice.
    EXPECT_EQ(RunWindow([this](TfrmMain& main) {
                  ChooseElsewhere(1);
                  Choose(main, 99);
              }),
              99);
    EXPECT_EQ(RunWindow(), 99);
    // Without a choice the window leaves another program's switch alone.
    EXPECT_EQ(RunWindow([this](TfrmMain&) { ChooseElsewhere(1); }), 99);
    EXPECT_EQ(RunWindow(), 1);
}

} // namespace
