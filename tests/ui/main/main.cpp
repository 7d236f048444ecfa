#include "support/UiTestMain.h"

int main(int argc, char** argv) {
    return jdx::testing::RunUiTests(argc, argv);
}
