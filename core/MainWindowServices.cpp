/*
 * Holds one global, non-owning services pointer; replacing it deletes nothing.
 */
#include "core/MainWindowServices.h"

namespace {
MainWindowServices* g_services = nullptr;
}

MainWindowServices* MainServices() { return g_services; }

void SetMainServices(MainWindowServices* services) { g_services = services; }
