/*
 * Counts configure calls in one process-wide atomic, so calls made from several threads are not
 * lost.
 */
#include "platform/kits/ReportingKit.h"

#include <atomic>

namespace kits {
namespace {

std::atomic<int> configurations{0};

}  // namespace

void ReportingKit::configure() { ++configurations; }

int ReportingKit::configureCount() { return configurations; }

void ReportingKit::resetForTesting() { configurations = 0; }

}  // namespace kits
