#pragma once
// The core tests use the shared project fixture.
#include "tests/support/ProjectFixture.h"

namespace {
using ProjectFixture = vrktest::ProjectFixture;
}
