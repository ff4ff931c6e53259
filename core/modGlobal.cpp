/*
 * Holds the one ProgramState, created on the first App() call.
 */
#include "core/modGlobal.h"

ProgramState& App()
{
    static ProgramState state;
    return state;
}
