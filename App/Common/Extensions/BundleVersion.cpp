/*
 * Reads version texts from a bundle, answering a missing entry with empty text so callers need no
 * check.
 */
#include "App/Common/Extensions/BundleVersion.h"

#include "platform/kits/Bundle.h"

std::string appVersion(const kits::Bundle& bundle) {
    return bundle.infoValue("CFBundleShortVersionString").value_or("");
}

std::string buildNumber(const kits::Bundle& bundle) { return bundle.infoValue("CFBundleVersion").value_or(""); }
