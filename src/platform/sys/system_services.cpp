/*
 * Holds the one process-wide service set. Each binding saves the set it replaces and restores it
 * when destroyed, so bindings must end in reverse order.
 */
#include "platform/sys/system_services.h"

namespace korvi::sys {

namespace {
SystemServices bound;
}

const SystemServices& BoundSystemServices() { return bound; }

SystemServicesBinding::SystemServicesBinding(SystemServices services) : previous_(bound) { bound = services; }

SystemServicesBinding::~SystemServicesBinding() { bound = previous_; }

}  // namespace korvi::sys
