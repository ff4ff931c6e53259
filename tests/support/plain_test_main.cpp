#include "tests/support/UserTextScan.h"

#include <gtest/gtest.h>

// The Qt-free test programs' main: every text their tests make the programs
// show is scanned for developers' words.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    vrktest::InstallUserTextScan();
    return RUN_ALL_TESTS();
}
